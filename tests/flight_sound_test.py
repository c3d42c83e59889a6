#!/usr/bin/env python3
"""The sample flight's sound lies on the timelines' clock: scripts/record-sound.py takes each
program's disk audio at the clock's pace, whether the program's mixer runs ahead of it or falls
behind (as SDL's disk driver does on a busy machine); scripts/flight-outputs.py mixes the two
recordings into played.wav and gives each line of timeline.txt its place in it, and keeps the
recordings and fails when the mix does; and scripts/check-flight.py tells a played.wav whose
sounds are not where the timelines put them, or that ends before them."""
import array
import json
import math
import os
import pathlib
import random
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import wave

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent / "scripts"
RATE = 44100
BLOCK = 4096  # bytes the programs' mixer writes at a time: 1024 frames of 16-bit stereo
# How near the clock a recorded sound lies: the mixer may be two blocks ahead or behind (46 ms)
# and the recording takes every 10 ms. The middle one of a program's sounds lies within PLACE
# of its time; on a busy machine, where the recording or a mixer may wait its turn for longer,
# none lies further than PLACE_ANY. Taken at their own pace rather than the clock's, the
# programs' sounds would lie 0.5 s and more from their times by the first of them (at 1 s and
# more), and ever further.
PLACE = 0.1
PLACE_ANY = 0.3


def clock_seconds(clock):
    h, m, s = clock.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def of_day(epoch):
    """Seconds since midnight, as the timelines' clock counts them."""
    t = time.localtime(epoch)
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + epoch % 1


def recording_start(out):
    steps = [json.loads(line) for line in (out / "steps.jsonl").read_text().splitlines()]
    return clock_seconds(next(e["clock"] for e in steps if e.get("text") == "played.wav starts"))


def onsets(raw):
    """The seconds at which sound begins after silence in a 16-bit stereo raw file."""
    samples = array.array("h")
    samples.frombytes(raw.read_bytes())
    found, quiet = [], True
    for frame in range(0, len(samples), 2):
        loud = samples[frame] != 0
        if loud and quiet:
            found.append(frame // 2 / RATE)
        quiet = not loud
    return found


class Mixer(threading.Thread):
    """A program's sound as SDL's disk driver writes it into its file: blocks of silence, and
    a tone block when the program starts a sound (`marks`, seconds after the thread starts),
    `pause` after each block (0: no wait, as with SDL_DISKAUDIODELAY=0). The sound closes
    and opens again at `reopen` seconds. `started` gets the times the tones were mixed."""

    def __init__(self, pipe, marks, pause, length, reopen=None):
        super().__init__()
        self.pipe, self.marks, self.pause, self.length, self.reopen = pipe, marks, pause, length, reopen
        self.started = []

    def run(self):
        tone = array.array("h", [12000, 12000] * (BLOCK // 4)).tobytes()
        silence = bytes(BLOCK)
        begin = time.time()
        marks = list(self.marks)
        f = open(self.pipe, "wb", buffering=0)
        while time.time() - begin < self.length:
            if self.reopen is not None and time.time() - begin >= self.reopen:
                f.close()
                time.sleep(0.5)  # no sound open meanwhile
                f = open(self.pipe, "wb", buffering=0)
                self.reopen = None
            now = time.time()
            if marks and now - begin >= marks[0]:
                marks.pop(0)
                self.started.append(now)
                f.write(tone)
            else:
                f.write(silence)
            if self.pause:
                time.sleep(self.pause)
        f.close()


def start_recording(pipe, out):
    recorder = subprocess.Popen([sys.executable, str(SCRIPTS / "record-sound.py"), str(pipe), str(out)],
                                stdout=subprocess.PIPE, text=True)
    with selectors.DefaultSelector() as sel:
        sel.register(recorder.stdout, selectors.EVENT_READ)
        if not sel.select(timeout=60):
            recorder.kill()
            raise AssertionError("the recording did not start")
    assert recorder.stdout.readline().startswith("record-sound: recording")
    return recorder


class RecordingOnTheClock(unittest.TestCase):
    def test_each_sound_lies_where_the_clock_was_when_it_was_mixed(self):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder)
            pipe = out / "played.pipe"
            (out / "steps.jsonl").write_text("")
            recorder = start_recording(pipe, out)
            try:
                # VexlorPro's mixer waits for nothing and runs ahead; VexlorEXP's waits 30 ms
                # after each 23 ms block, as the disk driver does on a busy machine, and falls
                # ever further behind; it also closes its sound for a while.
                pro = Mixer(pipe, [1.0, 2.0, 3.0, 4.0, 5.0], 0, 6.0)
                exp = Mixer(f"{pipe}.exp", [1.2, 2.0, 3.4, 4.5, 5.6], 0.03, 6.0, reopen=2.5)
                pro.start()
                exp.start()
                pro.join(60)
                exp.join(60)
                stopped = time.time()
                time.sleep(0.3)
            finally:
                recorder.send_signal(signal.SIGTERM)
                self.assertEqual(recorder.wait(60), 0)
                recorder.stdout.close()
            start = recording_start(out)
            for name, mixer in (("played.raw", pro), ("played.raw.exp", exp)):
                with self.subTest(name):
                    heard = onsets(out / name)
                    self.assertEqual(len(heard), len(mixer.started), heard)
                    offsets = sorted(at - (of_day(mixed) - start) for at, mixed in zip(heard, mixer.started))
                    self.assertLessEqual(abs(offsets[len(offsets) // 2]), PLACE, offsets)
                    self.assertLessEqual(max(map(abs, offsets)), PLACE_ANY, offsets)
                    # Both files run at the clock's pace to the end of the recording.
                    self.assertGreaterEqual((out / name).stat().st_size / (RATE * 4), of_day(stopped) - start)
            # Each stretch of silence played for a late mixer is noted, as long as what its
            # file holds there: VexlorEXP's, late at every block, and VexlorPro's wherever a
            # busy machine kept its thread from running. A sound closed for a while (0.5 s)
            # was no late mixer.
            self.assertEqual(sorted(p.name for p in out.iterdir()),
                             ["played.raw", "played.raw.exp", "sound-lags.jsonl", "steps.jsonl"])
            lags = [json.loads(line) for line in (out / "sound-lags.jsonl").read_text().splitlines()]
            self.assertIn("exp", {lag["who"] for lag in lags}, lags)
            self.assertLessEqual({lag["who"] for lag in lags}, {"exp", "pro"}, lags)
            files = {"pro": out / "played.raw", "exp": out / "played.raw.exp"}
            for who, raw in files.items():
                samples = array.array("h")
                samples.frombytes(raw.read_bytes())
                for lag in (lag for lag in lags if lag["who"] == who):
                    first = round(lag["at"] * RATE)
                    self.assertFalse(any(samples[2 * first + 2:2 * (first + round(lag["seconds"] * RATE)) - 2]), lag)
                    if who == "exp":
                        self.assertLess(lag["seconds"], 0.45, lag)


def write_wav(path, samples, rate=RATE):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(array.array("h", samples).tobytes())


def phrase(seed, seconds=1.2):
    """A recording that can be told: a tone broken into bursts of its own lengths."""
    rng = random.Random(seed)
    samples, loud = [], True
    while len(samples) < seconds * RATE:
        n = int(rng.uniform(0.05, 0.25) * RATE)
        hz = 300 + 150 * seed
        samples += [int(9000 * math.sin(2 * math.pi * hz * (len(samples) + k) / RATE)) if loud else 0 for k in range(n)]
        loud = not loud
    return samples


def clock_text(seconds_after_start):
    """The timelines' clock of a moment `seconds_after_start` after 10:00:00."""
    at = 36000 + seconds_after_start
    return f"{int(at // 3600):02d}:{int(at % 3600 // 60):02d}:{at % 60:06.3f}"


def made_flight(folder, plays, seconds, stages=(), loops=(), shift=lambda n: 0.0, start_step=True, silent=None,
                without=None, mix=True, lags=()):
    """A flight's outputs made by hand in `folder`, mixed by scripts/flight-outputs.py (unless
    not `mix`: the two recordings left as the demo leaves them for it): each of
    `plays` (program, recording, seconds after played.wav starts, volume in hundredths of a dB)
    in its program's timeline and, `shift(n)` seconds from that time, in its program's sound;
    each of `loops` (program, recording, from, until, volume) looped and stopped likewise; the
    stages ((name, seconds)) loaded as the demo's steps. The recordings are phrases of their own
    shape ("phrase3"). `silent`: both programs' sound silent from one second to another;
    `without`: that program's sound silent throughout (its recording took nothing); `lags`
    ((program, from, until)): that program's sound silent then, and the recording's note of a
    late mixer there (sound-lags.jsonl)."""
    out = pathlib.Path(folder)
    (out / "Wav").mkdir()
    names = {name for _, name, *_ in list(plays) + list(loops)}
    recordings = {name: phrase(int(name.removeprefix("phrase"))) for name in names}
    for name, samples in recordings.items():
        write_wav(out / "Wav" / f"{name}.wav", samples)
    tracks = {who: array.array("h", bytes(2 * 2 * RATE * seconds)) for who in ("pro", "exp")}
    timelines = {"pro": [], "exp": []}

    def lay(who, name, at, until, gain):
        first, samples = int(at * RATE), recordings[name]
        for i in range(int(until * RATE) - first):
            v = int(samples[i % len(samples)] * gain)
            tracks[who][2 * (first + i)] += v
            tracks[who][2 * (first + i) + 1] += v

    def event(kind, at, buffer, name, volume=None):
        e = {"t": at, "clock": clock_text(at), "kind": kind, "buffer": buffer,
             "file": str(out / "Wav" / f"{name}.wav").replace("/Wav/", "\\Wav\\")}
        return e if volume is None else {**e, "volume": volume, "pan": 0}
    for n, (who, name, at, volume) in enumerate(plays):
        lay(who, name, at + shift(n), at + shift(n) + len(recordings[name]) / RATE, 10 ** (volume / 2000))
        timelines[who].append(event("play", at, 7 + n % 4, name, volume))
    for n, (who, name, at, until, volume) in enumerate(loops):
        lay(who, name, at, until, 10 ** (volume / 2000))
        timelines[who] += [event("loop", at, 20 + n, name, volume), event("stop", until, 20 + n, name)]
    for who, track in tracks.items():
        if who == without or silent is not None:
            first, last = (0, seconds) if who == without else silent
            for i in range(2 * int(first * RATE), 2 * int(last * RATE)):
                track[i] = 0
    for who, first, last in lags:
        for i in range(2 * int(first * RATE), 2 * int(last * RATE)):
            tracks[who][i] = 0
    (out / "sound-lags.jsonl").write_text("".join(json.dumps({"who": who, "at": first, "seconds": last - first}) + "\n"
                                                  for who, first, last in lags))
    (out / "played.raw").write_bytes(tracks["pro"].tobytes())
    (out / "played.raw.exp").write_bytes(tracks["exp"].tobytes())
    for who, name in (("pro", "timeline.jsonl"), ("exp", "exp-timeline.jsonl")):
        events = sorted(timelines[who], key=lambda e: e["t"])
        (out / name).write_text("".join(json.dumps(e, ensure_ascii=False) + "\n" for e in events))
    steps = [{"clock": clock_text(0), "who": "demo", "kind": "step", "text": "played.wav starts"}] if start_step else []
    steps += [{"clock": clock_text(at), "who": "demo", "kind": "step", "text": f"stage {name} at scale 1"}
              for name, at in stages]
    (out / "steps.jsonl").write_text("".join(json.dumps(e) + "\n" for e in steps))
    if mix:
        subprocess.run([sys.executable, str(SCRIPTS / "flight-outputs.py"), str(out)], check=True)
    return out


def check_lines(test, out):
    """What check-flight says is missing of the sound, and its figures of the sound."""
    done = subprocess.run([sys.executable, str(SCRIPTS / "check-flight.py"), str(out)], capture_output=True, text=True)
    test.assertEqual(done.returncode, 1, done.stdout)  # the rest of a flight's outputs is missing
    missing = [line.removeprefix("missing: ") for line in done.stdout.splitlines()
               if line.startswith("missing: ") and "played.wav" in line]
    figures = [line.removeprefix("sound: ") for line in done.stdout.splitlines() if line.startswith("sound: ")]
    return missing, figures


class PlayedWavAgreesWithTheTimelines(unittest.TestCase):
    """A flight's outputs made by hand: three recordings, each played by one program at a time
    of its timeline, and the two recordings of the programs' sound."""

    PLAYS = [("pro", "phrase1", 2.0, 0), ("exp", "phrase2", 4.5, 0), ("pro", "phrase3", 7.0, 0),
             ("exp", "phrase1", 9.5, 0), ("pro", "phrase2", 12.0, 0), ("exp", "phrase3", 14.5, 0)]

    def outputs(self, folder, shift=lambda n: 0.0, start_step=True):
        return made_flight(folder, self.PLAYS, 18, shift=shift, start_step=start_step)

    def sound_lines(self, out):
        return check_lines(self, out)[0]

    def test_sounds_at_their_times(self):
        with tempfile.TemporaryDirectory() as folder:
            out = self.outputs(folder)
            self.assertTrue((out / "played.wav").exists())
            self.assertFalse((out / "played.raw").exists())
            self.assertEqual(self.sound_lines(out), [])
            # Each line of timeline.txt names its place in played.wav.
            lines = (out / "timeline.txt").read_text().splitlines()
            self.assertIn("10:00:04.500  0:00:04.50  exp  play     Wav/phrase2.wav", lines)
            self.assertIn("10:00:00.000  0:00:00.00  demo step     played.wav starts", lines)

    def test_sounds_that_drift_from_their_times(self):
        # As when the disk audio was taken at its own pace: each sound sits earlier than the one
        # before it, by the landing seconds earlier than the timeline says.
        with tempfile.TemporaryDirectory() as folder:
            out = self.outputs(folder, shift=lambda n: -0.6 * n)
            lines = self.sound_lines(out)
            self.assertEqual(len(lines), 1, lines)
            self.assertTrue(lines[0].startswith("played.wav does not agree with the timelines: 5 of 6 sounds are "
                                                "elsewhere than their time, the first: 10:00:04.500 exp Wav/phrase2.wav "
                                                "is heard -0.60 s from its time"), lines[0])

    def test_no_start_of_the_recording(self):
        with tempfile.TemporaryDirectory() as folder:
            out = self.outputs(folder, start_step=False)
            self.assertEqual(self.sound_lines(out), ["the steps do not say when played.wav starts"])


class SoundMissingFromPartOfTheFlight(unittest.TestCase):
    """A flight made by hand in the sample flight's stages, 10 s each: in each, four phrases
    (1 s, 3.5 s, 6 s and 8.5 s into it), the second one VexlorEXP's, the others VexlorPro's;
    the three phrases played in turn, each again 7.5 s later. The check fails a flight where a
    stretch of it, or one program, is silent, however much of the rest is heard."""

    STAGES = [("taxi-out", 10.0), ("takeoff", 20.0), ("cruise", 30.0), ("approach", 40.0), ("landing", 50.0)]
    PLAYS = [("exp" if k == 1 else "pro", f"phrase{(4 * stage + k) % 3 + 1}", 10.0 * stage + at, 0)
             for stage in range(6) for k, at in enumerate((1.0, 3.5, 6.0, 8.5))]

    def check(self, **changes):
        with tempfile.TemporaryDirectory() as folder:
            return check_lines(self, made_flight(folder, self.PLAYS, 60, stages=self.STAGES, **changes))

    def test_the_whole_flight_heard(self):
        missing, figures = self.check()
        self.assertEqual(missing, [])
        self.assertEqual(figures, ["24 recordings told, 24 clear of other sounds: 24 at their time, 0 elsewhere, "
                                   "0 where the machine fell behind, 0 not heard (VexlorPro 18 at their time, 0 "
                                   "elsewhere, 0 where the machine fell behind, 0 not heard; VexlorEXP 6 at their time, "
                                   "0 elsewhere, 0 where the machine fell behind, 0 not heard); 0 under other sounds, "
                                   "not counted: 0 at their time, 0 elsewhere, 0 where the machine fell behind, 0 not "
                                   "heard"])

    def test_silent_from_sixty_percent_of_the_flight_on(self):
        # No approach, no landing, the end of the cruise: 10 of the 24 sounds, less than half.
        missing, _ = self.check(silent=(36.0, 60.0))
        self.assertEqual(missing, [
            "played.wav lacks VexlorPro's sound: 8 of its 18 recordings clear of other sounds are not heard within "
            "10 s of their time, the first: 10:00:36.000 pro Wav/phrase3.wav",
            "played.wav lacks VexlorEXP's sound: 2 of its 6 recordings clear of other sounds are not heard within "
            "10 s of their time, the first: 10:00:43.500 exp Wav/phrase3.wav",
            "played.wav lacks the sound of the cruise stage (0:00:30.00 to 0:00:40.00 in played.wav): 2 of its 4 "
            "recordings clear of other sounds are not heard, the first: 10:00:36.000 pro Wav/phrase3.wav",
            "played.wav lacks the sound of the approach stage (0:00:40.00 to 0:00:50.00 in played.wav): 4 of its 4 "
            "recordings clear of other sounds are not heard, the first: 10:00:41.000 pro Wav/phrase2.wav",
            "played.wav lacks the sound of the landing stage (0:00:50.00 to 0:01:00.00 in played.wav): 4 of its 4 "
            "recordings clear of other sounds are not heard, the first: 10:00:51.000 pro Wav/phrase3.wav",
            "played.wav is silent from 0:00:36.00 to 0:00:58.50: 10 recordings in a row clear of other sounds are "
            "not heard, the first: 10:00:36.000 pro Wav/phrase3.wav",
        ])

    def test_a_mix_without_the_call_out_program(self):
        # One sound in four: each stage has three of its four.
        missing, _ = self.check(without="exp")
        self.assertEqual(missing, [
            "played.wav lacks VexlorEXP's sound: 6 of its 6 recordings clear of other sounds are not heard within "
            "10 s of their time, the first: 10:00:03.500 exp Wav/phrase2.wav"])

    def test_a_stretch_of_silence_within_a_stage(self):
        # Seven seconds from the end of the cruise into the approach: three sounds in a row.
        missing, _ = self.check(silent=(35.0, 42.5))
        self.assertIn("played.wav is silent from 0:00:36.00 to 0:00:41.00: 3 recordings in a row clear of other "
                      "sounds are not heard, the first: 10:00:36.000 pro Wav/phrase3.wav", missing)

    def test_silence_where_the_machine_fell_behind(self):
        # The recording noted each stretch it played silence for a late mixer: the sounds in
        # them are counted apart, and only sound missing elsewhere fails the check.
        cases = [
            ("the approach's sounds of both programs broken by late mixers",
             dict(lags=[("pro", 41.5, 42.0), ("exp", 43.6, 53.6), ("pro", 46.2, 46.4), ("pro", 48.5, 58.0)]), []),
            ("the same silence, the recording noting no late mixer",
             dict(silent=(41.5, 58.0)), ["played.wav lacks VexlorPro's sound: 5 of its 18 recordings clear of other "
                                         "sounds are not heard within 10 s of their time, the first: 10:00:41.000 pro "
                                         "Wav/phrase2.wav"]),
            ("a late mixer, and sound missing elsewhere",
             dict(lags=[("pro", 41.5, 42.0)], silent=(51.0, 58.7)),
             ["played.wav is silent from 0:00:51.00 to 0:00:56.00: 3 recordings in a row clear of other sounds are not "
              "heard, the first: 10:00:51.000 pro Wav/phrase3.wav"]),
            ("sound missing where a mixer was late only for a moment",
             dict(lags=[("pro", 51.2, 51.205), ("pro", 56.1, 56.11)], silent=(51.0, 58.7)),
             ["played.wav is silent from 0:00:51.00 to 0:00:56.00: 3 recordings in a row clear of other sounds are not "
              "heard, the first: 10:00:51.000 pro Wav/phrase3.wav"]),
            ("a mixer late for most of the flight",
             dict(lags=[("exp", 0.5, 50.0)]), ["played.wav lacks VexlorEXP's sound: its mixer was late for 0:00:49.50 "
                                               "of the recording's 0:01:00.00"]),
        ]
        for name, changes, want in cases:
            with self.subTest(name):
                missing, figures = self.check(**changes)
                for line in want:
                    self.assertIn(line, missing)
                if not want:
                    self.assertEqual(missing, [])
                    self.assertIn("the machine fell behind: VexlorPro's mixer was late 3 times, 0:00:10.20 of silence "
                                  "in all, the longest 0:00:09.50 at 0:00:48.50", figures[0])

    def test_sounds_under_other_ones_are_not_counted(self):
        # As the welcome under the tow car: three quiet phrases of VexlorPro (20 dB down) under a
        # loud loop of VexlorEXP's, in the take-off stage's gaps; they cannot be heard in the
        # mix, and the flight is whole.
        loops = [("exp", "phrase4", 22.0, 29.5, 0)]
        quiet = [("pro", "phrase5", at, -2000) for at in (22.2, 24.7, 27.2)]
        with tempfile.TemporaryDirectory() as folder:
            plays = [p for p in self.PLAYS if not 20.0 <= p[2] < 30.0] + quiet
            missing, figures = check_lines(self, made_flight(folder, plays, 60, stages=self.STAGES, loops=loops))
        self.assertEqual(missing, [])
        self.assertTrue(figures[0].endswith("; 3 under other sounds, not counted: 0 at their time, 0 elsewhere, "
                                            "0 where the machine fell behind, 3 not heard"), figures)


def cut(seconds):
    """played.wav rewritten whole with only its first `seconds`, as a mix broken off and closed."""
    def damage(wav):
        with wave.open(str(wav), "rb") as r:
            params, frames = r.getparams(), r.readframes(int(seconds * r.getframerate()))
        with wave.open(str(wav), "wb") as w:
            w.setparams(params)
            w.writeframes(frames)
    return damage


def half_written(seconds):
    """played.wav whose file ends after `seconds` of sound, its header still declaring it all."""
    def damage(wav):
        with wave.open(str(wav), "rb") as r:
            lost = (r.getnframes() - int(seconds * r.getframerate())) * r.getsampwidth() * r.getnchannels()
        os.truncate(wav, wav.stat().st_size - lost)
    return damage


def mix_on_a_disk_that_fills(out, staged):
    """scripts/flight-outputs.py run on the outputs `staged` copied to a disk of their own
    with room for them and half the mix (a tmpfs in a mount namespace of its own); what it
    left there is copied to `out`. Its exit status and what it said, or None where no such
    disk can be had."""
    if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
        return None
    disk = out.parent / "disk"
    disk.mkdir()
    room = sum(f.stat().st_size for f in staged.iterdir() if f.is_file()) + 2 * RATE * 4 * 15
    script = ('mount -t tmpfs -o size="$1" tmpfs "$2" || exit 99\n'
              'cp -p "$3"/*.* "$2"/ || exit 99\n'
              '"$4" "$5" "$2"; rc=$?\n'
              'cp -p "$2"/*.* "$2"/.[!.]* "$6"/ 2>/dev/null; exit $rc\n')
    done = subprocess.run(["unshare", "-m", "sh", "-c", script, "sh", str(room), str(disk), str(staged),
                           sys.executable, str(SCRIPTS / "flight-outputs.py"), str(out)],
                          capture_output=True, text=True, timeout=600)
    assert done.returncode != 99, done.stderr
    return done


class PlayedWavThatIsNotWhole(unittest.TestCase):
    """The flight of SoundMissingFromPartOfTheFlight (60 s; the approach from 40 s), its sound
    mixed by the outputs step, and its played.wav then cut at the approach, cut to its first
    second or left half-written (its header declaring more sound than the file holds), or
    mixed on a disk that fills meanwhile (sox says FAIL and still ends with status 0): the
    check, or the outputs step already, fails each with a clear message; a failed mix keeps
    the recordings. A whole played.wav passes."""

    LAST = "their last event, 10:00:58.500 pro play, lies at 0:00:58.50; what they play after its end is not in it"
    SOX_FULL = "sox failed: sox FAIL sox: `{}' error writing output file: No space left on device"

    def test_cases(self):
        cases = [
            # name, damage done after the outputs step, or "disk" for a mix on a disk that fills;
            # what the outputs step says (None: it succeeds); what the check says first of
            # played.wav, and of which stages it lacks the sound.
            ("whole", None, None, [], []),
            ("cut at the approach", cut(40.0), None,
             [f"played.wav ends at 0:00:40.00, before the timelines do: {self.LAST}"], ["approach", "landing"]),
            ("cut to its first second", cut(1.0), None,
             [f"played.wav ends at 0:00:01.00, before the timelines do: {self.LAST}"],
             ["gate", "taxi-out", "takeoff", "cruise", "approach", "landing"]),
            ("half-written", half_written(30.0), None,
             ["played.wav is cut short: its header declares 0:01:00.00 of sound, the file holds 0:00:30.00 (it was "
              "not written whole)", f"played.wav ends at 0:00:30.00, before the timelines do: {self.LAST}"],
             ["cruise", "approach", "landing"]),
            ("the disk fills during the mix", "disk", self.SOX_FULL, ["played.wav is missing"], []),
        ]
        for name, damage, outputs_say, first_lines, stages_lacking in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                staged = pathlib.Path(folder) / "staged"
                staged.mkdir()
                out = made_flight(staged, SoundMissingFromPartOfTheFlight.PLAYS, 60,
                                  stages=SoundMissingFromPartOfTheFlight.STAGES, mix=False)
                recorded = {raw: (out / raw).read_bytes() for raw in ("played.raw", "played.raw.exp")}
                if damage == "disk":
                    out = pathlib.Path(folder) / "out"
                    out.mkdir()
                    done = mix_on_a_disk_that_fills(out, staged)
                    if done is None:
                        self.skipTest("no small disk can be mounted here: it needs a mount namespace of its own "
                                      "(unshare -m, CAP_SYS_ADMIN)")
                else:
                    done = subprocess.run([sys.executable, str(SCRIPTS / "flight-outputs.py"), str(out)],
                                          capture_output=True, text=True)
                said = [line.removeprefix("flight-outputs: ") for line in done.stderr.splitlines()]
                if outputs_say is None:
                    self.assertEqual((done.returncode, said), (0, []))
                    self.assertEqual(sorted(p.name for p in out.glob("played*")), ["played.wav"])
                    if damage:
                        damage(out / "played.wav")
                else:
                    # The run fails, says why, and keeps the recordings as they were.
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(outputs_say.format(pathlib.Path(folder) / "disk" / ".played.wav.mixing"), said)
                    self.assertEqual(said[-1], "the sound was not mixed: played.wav was not made; the recordings "
                                               "are kept (played.raw, played.raw.exp)")
                    self.assertEqual(sorted(p.name for p in out.glob("*played*")), ["played.raw", "played.raw.exp"])
                    for raw, data in recorded.items():
                        self.assertTrue((out / raw).read_bytes() == data, f"{raw} is not as it was recorded")
                missing, _ = check_lines(self, out)
                self.assertEqual(missing[:len(first_lines)], first_lines)
                lacking = [line.split("the sound of the ")[1].split(" ")[0] for line in missing
                           if line.startswith("played.wav lacks the sound of the ")]
                self.assertEqual(lacking, stages_lacking)
                if first_lines and damage != "disk":
                    self.assertIn("played.wav lacks VexlorPro's sound", "\n".join(missing))

if __name__ == "__main__":
    if not shutil.which("sox"):
        print("sox is missing (scripts/setup.sh installs it)")
        sys.exit(77)
    unittest.main()
