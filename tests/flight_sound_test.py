#!/usr/bin/env python3
"""The sample flight's sound lies on the timelines' clock: scripts/record-sound.py takes each
program's disk audio at the clock's pace, whether the program's mixer runs ahead of it or falls
behind (as SDL's disk driver does on a busy machine); scripts/flight-outputs.py mixes the two
recordings into played.wav and gives each line of timeline.txt its place in it; and
scripts/check-flight.py tells a played.wav whose sounds are not where the timelines put them."""
import array
import json
import math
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
# How near the clock a recorded sound must lie: the mixer may be two blocks ahead (46 ms) and
# the recording takes every 10 ms.
PLACE = 0.1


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
                pro = Mixer(pipe, [0.5, 2.0, 3.5], 0, 4.0)
                exp = Mixer(f"{pipe}.exp", [0.7, 2.6, 3.7], 0.03, 4.0, reopen=1.5)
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
                    for at, mixed in zip(heard, mixer.started):
                        self.assertAlmostEqual(at, of_day(mixed) - start, delta=PLACE)
                    # Both files run at the clock's pace to the end of the recording.
                    self.assertGreaterEqual((out / name).stat().st_size / (RATE * 4), of_day(stopped) - start)
            self.assertEqual(sorted(p.name for p in out.iterdir()), ["played.raw", "played.raw.exp", "steps.jsonl"])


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


class PlayedWavAgreesWithTheTimelines(unittest.TestCase):
    """A flight's outputs made by hand: three recordings, each played by one program at a time
    of its timeline, and the two recordings of the programs' sound."""

    START = 36000.0  # 10:00:00, when played.wav starts
    PLAYS = [("pro", 1, 2.0), ("exp", 2, 4.5), ("pro", 3, 7.0), ("exp", 1, 9.5), ("pro", 2, 12.0), ("exp", 3, 14.5)]

    def outputs(self, folder, shift=lambda k: 0.0, start_step=True):
        """OUT with each sound k laid into its program's recording `shift(k)` seconds from its
        timeline time."""
        out = pathlib.Path(folder)
        wavs = {k: out / "Wav" / f"phrase{k}.wav" for k in (1, 2, 3)}
        wavs[1].parent.mkdir()
        recordings = {k: phrase(k) for k in wavs}
        for k, path in wavs.items():
            write_wav(path, recordings[k])
        tracks = {"pro": array.array("h", bytes(2 * 2 * RATE * 18)), "exp": array.array("h", bytes(2 * 2 * RATE * 18))}
        timelines = {"pro": [], "exp": []}
        for n, (who, k, at) in enumerate(self.PLAYS):
            first = int((at + shift(n)) * RATE)
            for i, v in enumerate(recordings[k]):
                tracks[who][2 * (first + i)] = v
                tracks[who][2 * (first + i) + 1] = v
            clock = self.START + at
            timelines[who].append({"t": at, "clock": f"10:00:{clock - 36000:06.3f}", "kind": "play", "buffer": 7,
                                   "file": str(wavs[k]).replace("/Wav/", "\\Wav\\"), "volume": 0, "pan": 0})
        (out / "played.raw").write_bytes(tracks["pro"].tobytes())
        (out / "played.raw.exp").write_bytes(tracks["exp"].tobytes())
        for who, name in (("pro", "timeline.jsonl"), ("exp", "exp-timeline.jsonl")):
            (out / name).write_text("".join(json.dumps(e, ensure_ascii=False) + "\n" for e in timelines[who]))
        steps = [{"clock": "10:00:00.000", "who": "demo", "kind": "step", "text": "played.wav starts"}] if start_step else []
        (out / "steps.jsonl").write_text("".join(json.dumps(e) + "\n" for e in steps))
        subprocess.run([sys.executable, str(SCRIPTS / "flight-outputs.py"), str(out)], check=True)
        return out

    def sound_lines(self, out):
        done = subprocess.run([sys.executable, str(SCRIPTS / "check-flight.py"), str(out)], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 1, done.stdout)  # the rest of a flight's outputs is missing
        return [line.removeprefix("missing: ") for line in done.stdout.splitlines() if "played.wav" in line]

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


if __name__ == "__main__":
    if not shutil.which("sox"):
        print("sox is missing (scripts/setup.sh installs it)")
        sys.exit(77)
    unittest.main()
