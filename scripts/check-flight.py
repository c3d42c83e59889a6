#!/usr/bin/env python3
"""Checks the outputs of one sample flight (scripts/flight-demo.sh --auto OUT) and prints
what is missing; exit status 0 when nothing is.

  scripts/check-flight.py OUT
"""

import array
import importlib.util
import json
import math
import operator
import re
import subprocess
import sys
from pathlib import Path

# VexlorEXP's calls, by the recording each plays.
TAKEOFF_CALLS = [("V1", "FO/to_3.wav"), ("rotate", "FO/to_4.wav"), ("V2", "FO/to_5.wav"),
                 ("flaps", re.compile(r"CP/Flap/CP_Flap(0|1|5)\.wav$"))]
LANDING_CALLS = [("1000", "高度読上/-1000.wav"), ("500", "高度読上/-500.wav"), ("400", "高度読上/-400.wav"),
                 ("approaching minimums", "FO/ld_1.wav"), ("300", "高度読上/-300.wav"),
                 ("minimums", "FO/ld_2.wav"), ("200", "高度読上/-200.wav"), ("100", "高度読上/-100.wav"),
                 ("50", "高度読上/-50.wav"), ("40", "高度読上/-40.wav"), ("30", "高度読上/-30.wav"),
                 ("20", "高度読上/-20.wav"), ("10", "高度読上/-10.wav"), ("spoilers", "FO/ld_3.wav"),
                 ("60 kt", "FO/ld_4.wav")]
TOW_CAR = [("tow-car start", "Tcar音/tcar_s.wav"), ("tow-car loop", "Tcar音/tcar_m.wav"),
           ("tow-car end", "Tcar音/tcar_e.wav")]
TAKEOFF_TRIGGER = "FO/to_1.wav"
GROUP_CAPTIONS = ["Ｇ０：空港案内", "Ｇ１：ＴＯＢ１１", "Ｇ２：プッシュバック", "Ｇ３：Ｔａｘｉ", "Ｇ４：離陸",
                  "Ｇ５：到着放送１", "Ｇ６：最終放送１"]
# The weather words of the captain's greeting, by the recordings that say them.
WEATHER_WORDS = {"晴れ": "fine", "晴れ時々曇り": "sunycloud", "曇り": "cloud", "曇り時々雨": "cloudrain", "雨": "rain",
                 "雷雨": "storm", "雪": "snow"}
SOUND_START = "played.wav starts"   # the recording's step: the clock of played.wav's first sample
SIM_DATE = re.compile(r"simulator date (\d{4})-(\d\d)-(\d\d)$")

# Where a sound is heard in played.wav: the loudness of 20 ms pieces (8 kHz, mono), and the
# first seconds of each recording played, matched against it.
ENVELOPE_RATE = 8000
PIECE = 160                  # samples of 20 ms
PIECE_SECONDS = PIECE / ENVELOPE_RATE
MATCH_PIECES = 75            # the first 1.5 s of a recording
MIN_PIECES = 5               # a recording shorter than 0.1 s is not told
SEARCH_SECONDS = 10          # how far from its timeline time a sound is looked for
HEARD = 0.8                  # the likeness (correlation of the loudness) that tells a sound
PEAK_PIECES = 5              # how far beyond where it is first told a sound's best place may lie
PLACE_TOLERANCE = 0.2        # seconds between a sound's timeline time and where it is heard
# A recording is told in the mix only when its loudness stands out in the mix the timelines
# make of all they play (each recording at its volume, the powers added): told there with this
# likeness. One under other sounds (the welcome over the tow car, an engine fading in under the
# captain, a call whose end the next call covers) is not counted.
CLEAR = 0.95
# A few clear sounds may seem heard elsewhere (under a sound the timelines do not know of);
# more than this share means played.wav is off the timelines' clock.
ELSEWHERE_SHARE = 0.05
# Of the clear sounds of one program, or of one stage of the flight, more than this share not
# heard (and at least MISSING_LEAST of them), or MISSING_IN_A_ROW in a row, is sound missing.
MISSING_SHARE = 0.1
MISSING_LEAST = 2
MISSING_IN_A_ROW = 3
# A program whose mixer was late (the recording played silence for it, sound-lags.jsonl) for
# more than this share of the recording has not played its sound.
LATE_SHARE = 0.5
PROGRAMS = {"pro": "VexlorPro", "exp": "VexlorEXP"}
STAGE_STEP = re.compile(r"stage (\S+) at scale")


def seconds(clock):
    h, m, s = clock.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def json_lines(path):
    out = []
    if not path.exists():
        return out
    for raw in path.read_text(encoding="utf-8", errors="replace").splitlines():
        try:
            out.append(json.loads(raw))
        except json.JSONDecodeError:
            pass
    return out


def sound_file(e):
    return e.get("file", "").replace("\\", "/")


def sample_briefing():
    """The sample flight's briefing values, as scripts/make-sample.py flies them."""
    spec = importlib.util.spec_from_file_location("make_sample", Path(__file__).with_name("make-sample.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.BRIEFING


def report_values(text):
    """The values of a flight report the briefings and the flight set: {label: text}."""
    values = {}
    for label, pattern in (("fs_date", r"フライトＦＳ日付\s*(\d{4})年 (\d\d)月 (\d\d)日"),
                           ("cruise_altitude", r"巡航高度\s*([\d,]+) フィート"),
                           ("highest_altitude", r"最高高度\s*([\d,]+) フィート"),
                           ("takeoff_runway", r"離陸滑走路 *(\S*)"),
                           ("landing_runway", r"着陸滑走路 *(\S*)"),
                           ("approach", r"アプローチ方式 *([^\r\n]*)")):
        m = re.search(pattern, text)
        if m:
            values[label] = "-".join(m.groups()) if label == "fs_date" else m.group(1).replace(",", "").strip()
    # The weather at the departure, then at the arrival: temperature, wind direction and speed.
    weather = re.findall(r"気温・風\s*(-?\d+) ℃\s*(\d+) / (\d+)", text)
    if weather:
        values["departure_wind"] = f"{int(weather[0][1])}/{int(weather[0][2])}"
    if len(weather) > 1:
        values["arrival_temperature"] = str(int(weather[1][0]))
    return values


def report_agreement_problems(text, briefing, sim_date):
    """Where the flight report disagrees with the flight: the briefed runways, approach and
    cruise altitude as the stages fly them, the highest altitude flown, the simulator's date."""
    values = report_values(text)
    problems = []

    def agree(label, what, want):
        have = values.get(label)
        if have is None:
            problems.append(f"the flight report has no {what}")
        elif have != str(want):
            problems.append(f"the flight report's {what} is {have}, the flight's {want}")
    agree("takeoff_runway", "take-off runway", briefing["takeoff_runway"])
    agree("landing_runway", "landing runway", briefing["landing_runway"])
    agree("cruise_altitude", "cruise altitude", briefing["cruise_altitude"])
    agree("highest_altitude", "highest altitude", briefing["cruise_altitude"])
    agree("departure_wind", "departure wind", briefing["departure_wind"])
    agree("arrival_temperature", "arrival temperature", briefing["arrival_temperature"])
    if "approach" in values and values["approach"].split(" ")[0] != briefing["approach"]:
        problems.append(f"the flight report's approach is {values['approach']}, the flight's {briefing['approach']}")
    elif "approach" not in values:
        problems.append("the flight report has no approach")
    if sim_date is None:
        problems.append("the steps do not name the simulator's date")
    else:
        agree("fs_date", "FS date", sim_date)
    return problems


def group_plays(pro, caption):
    """The recordings VexlorPro played in its group that starts with `caption`, until the group
    empties its caption box (the last run of that group)."""
    starts = [k for k, e in enumerate(pro) if e.get("kind") == "caption" and e.get("text") == caption]
    if not starts:
        return None
    plays = []
    for e in pro[starts[-1]:]:
        if e.get("kind") == "caption" and not e.get("text"):
            break
        if e.get("kind") == "play":
            name = sound_file(e)
            plays.append(name[name.find("/Wav/") + 5:] if "/Wav/" in name else name)
    return plays


def wind_recording(runway, wind):
    """The recording of the wind against the runway that the captain's take-off briefing says:
    slightly from the right or left (within 45 degrees of the runway), else from the right or
    left (across or behind); None for a wind along the runway."""
    angle = (int(wind.split("/")[0]) - int(runway[:2]) * 10) % 360
    if angle == 0:
        return None
    return ("CP/Etc/cp_wry.wav" if angle < 45 else "CP/Etc/cp_wrc.wav" if angle <= 180 else
            "CP/Etc/cp_wlc.wav" if angle <= 315 else "CP/Etc/cp_wly.wav")


def spoken_problems(pro, briefing):
    """Where what the captain says disagrees with the flight: the wind against the take-off
    runway in the take-off briefing; the cruise altitude (in metres, to the thousand) and the
    arrival's weather and temperature in his greeting."""
    problems = []
    temperature = int(briefing["arrival_temperature"])
    metres = round(int(briefing["cruise_altitude"]) * 0.3048 / 1000) * 1000
    for caption, what, pattern, want in (
            ("Ｇ１：ＴＯＢ１１", "the wind in the take-off briefing", r"^CP/Etc/cp_w(ry|ly|rc|lc)\.wav$",
             wind_recording(briefing["takeoff_runway"], briefing["departure_wind"])),
            ("Ａ２：機長挨拶１", "the altitude in the captain's greeting", r"^CP/Alt/\d+mJ\.wav$",
             f"CP/Alt/{metres}mJ.wav"),
            ("Ａ２：機長挨拶１", "the arrival's weather in the captain's greeting", r"^CP/Weather/\w+J\.wav$",
             f"CP/Weather/{WEATHER_WORDS.get(briefing['arrival_weather'], '?')}J.wav"),
            ("Ａ２：機長挨拶１", "the arrival's temperature in the captain's greeting", r"^CP/Tmp/-?\d+doJ\.wav$",
             f"CP/Tmp/{'-' if temperature < 0 else ''}{abs(temperature):02d}doJ.wav")):
        plays = group_plays(pro, caption)
        if plays is None:
            continue  # the group's own line tells that it is missing
        said = [name for name in plays if re.match(pattern, name)]
        if not said:
            problems.append(f"{what} is not said")
        elif said != [want]:
            problems.append(f"{what} is said with {', '.join(said)}, the flight's is {want}")
    return problems


def envelope(path):
    """The loudness of each 20 ms of a sound file (any format sox reads), or None."""
    try:
        done = subprocess.run(["sox", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1",
                               "-r", str(ENVELOPE_RATE), "-"], capture_output=True)
    except OSError:  # no sox (scripts/setup.sh installs it)
        return None
    if done.returncode != 0:
        return None
    samples = array.array("h")
    samples.frombytes(done.stdout[:len(done.stdout) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    return [math.sqrt(sum(v * v for v in samples[i:i + PIECE]) / PIECE)
            for i in range(0, len(samples) - PIECE + 1, PIECE)]


class Heard:
    """Finds a recording's loudness in played.wav's: the correlation at a place, by running sums
    so that each place costs one product of the recording's length."""

    def __init__(self, played):
        self.played = played
        self.sums, self.squares = [0.0], [0.0]
        for v in played:
            self.sums.append(self.sums[-1] + v)
            self.squares.append(self.squares[-1] + v * v)

    def likenesses(self, recording, places):
        """(likeness, place) at each of `places` that played.wav holds whole."""
        n = len(recording)
        mean = sum(recording) / n
        shape = [v - mean for v in recording]
        norm = math.sqrt(sum(v * v for v in shape))
        for at in places:
            if at < 0 or at + n > len(self.played) or norm == 0:
                continue
            total = self.sums[at + n] - self.sums[at]
            spread = self.squares[at + n] - self.squares[at] - total * total / n
            if spread > 1e-9:
                yield sum(map(operator.mul, shape, self.played[at:at + n])) / (math.sqrt(spread) * norm), at

    def best(self, recording, first, last):
        """The likeness of the best place from piece `first` to `last`."""
        return max((likeness for likeness, _ in self.likenesses(recording, range(first, last + 1))), default=-1.0)

    def nearest(self, recording, centre, reach, taken=frozenset()):
        """The place nearest `centre`, within `reach` pieces, where the recording is heard: the
        top of the likeness it first reaches there; places in `taken` (where the timelines
        played the same recording another time) are not looked at."""
        places = (at for k in range(reach + 1) for at in ((centre,) if k == 0 else (centre - k, centre + k))
                  if at not in taken)
        found = next((at for likeness, at in self.likenesses(recording, places) if likeness >= HEARD), None)
        if found is None:
            return None
        step = 1 if found >= centre else -1
        top = max(self.likenesses(recording, range(found, found + step * (PEAK_PIECES + 1), step)))
        return top[1]


class Sound:
    """One recording a timeline played: its program, its event, and the pieces of played.wav
    from its start to its stop (or to the next play on its buffer; the end of played.wav
    when neither came); a recording played once lasts no longer than itself."""

    def __init__(self, who, event, first, looped):
        self.who, self.event, self.first, self.looped = who, event, first, looped
        self.until = None
        self.name = sound_file(event)
        # The program's volume: hundredths of a decibel below full.
        self.gain = 10 ** (min(event.get("volume") or 0, 0) / 2000)


def timeline_sounds(timelines, start):
    """Every recording the timelines ({program: events}) played, in their order by clock."""
    sounds = []
    for who, events in timelines.items():
        playing = {}
        for e in events:
            kind = e.get("kind")
            if kind not in ("play", "loop", "stop", "end") or "clock" not in e:
                continue
            piece = piece_of(e["clock"], start)
            if e.get("buffer") in playing:
                playing.pop(e.get("buffer")).until = piece
            if kind in ("play", "loop"):
                sound = Sound(who, e, piece, kind == "loop")
                playing[e.get("buffer")] = sound
                sounds.append(sound)
    sounds.sort(key=lambda sound: sound.first)
    return sounds


def seconds_after(clock, start):
    """Seconds from `start` (a clock's seconds of the day) to `clock`, across midnight."""
    at = seconds(clock) - start
    return at + 86400 if at < -43200 else at


def piece_of(clock, start):
    return round(seconds_after(clock, start) / PIECE_SECONDS)


def timelines_mix(sounds, loudness, length):
    """The loudness of each piece of the mix the timelines make: the powers of the recordings
    playing then, each at its volume, added (a recording played once lasts no longer than
    itself, a loop until it stops)."""
    power = [0.0] * length
    for sound in sounds:
        whole = loudness[sound.name]
        if not whole:
            continue
        last = length if sound.until is None else min(sound.until, length)
        if not sound.looped:
            last = min(last, sound.first + len(whole))
        gain = sound.gain ** 2
        for k in range(max(sound.first, 0), last):
            power[k] += whole[(k - sound.first) % len(whole)] ** 2 * gain
    return [math.sqrt(v) for v in power]


def stretches(steps, start):
    """The parts of the flight by the stages the demo loaded: [(first piece, name)]."""
    loaded = [(piece_of(e["clock"], start), m.group(1)) for e in steps
              for m in [STAGE_STEP.match(e.get("text", ""))] if m and "clock" in e]
    if not loaded:
        return [(0, "the flight")]
    return [(0, "the gate")] + [(piece, f"the {name} stage") for piece, name in loaded]


def lag_stretches(out):
    """Where the machine fell behind: the stretches of silence the recording played for a
    program whose mixer was late (sound-lags.jsonl, scripts/record-sound.py), as
    {program: [(first piece, last piece, seconds)]}."""
    lags = {who: [] for who in PROGRAMS}
    for e in json_lines(out / "sound-lags.jsonl"):
        if e.get("who") in lags:
            first = e["at"] / PIECE_SECONDS
            lags[e["who"]].append((math.floor(first), math.ceil(first + e["seconds"] / PIECE_SECONDS), e["seconds"]))
    return lags


def place_text(piece):
    return time_text(piece * PIECE_SECONDS)


def time_text(at):
    """A place in played.wav, `at` seconds from its start, as H:MM:SS.ss."""
    at = max(at, 0)
    return f"{int(at // 3600)}:{int(at % 3600 // 60):02d}:{at % 60:05.2f}"


def wav_extent(path):
    """The seconds of sound a WAV file's header declares and the seconds the file holds; None
    when it is no WAV file (no RIFF WAVE header with a format and a data chunk)."""
    try:
        with open(path, "rb") as f:
            size = f.seek(0, 2)
            f.seek(0)
            if f.read(4) != b"RIFF" or len(f.read(4)) != 4 or f.read(4) != b"WAVE":
                return None
            frame_bytes = rate = None
            while True:
                head = f.read(8)
                if len(head) < 8:
                    return None
                kind, length = head[:4], int.from_bytes(head[4:], "little")
                if kind == b"fmt ":
                    fmt = f.read(min(length, 16))
                    if len(fmt) < 16:
                        return None
                    rate = int.from_bytes(fmt[4:8], "little")
                    frame_bytes = int.from_bytes(fmt[12:14], "little")
                    f.seek(length - 16 + length % 2, 1)
                elif kind == b"data":
                    if not rate or not frame_bytes:
                        return None
                    there = size - f.tell()
                    return length // frame_bytes / rate, min(there, length) // frame_bytes / rate
                else:
                    f.seek(length + length % 2, 1)
    except OSError:
        return None


def played_wav_problems(path, timelines, start):
    """What keeps the WAV file at `path` from being the flight's whole sound (played.wav): a
    header that declares more sound than the file holds (a mix broken off while it was
    written), and an end before the last event of the timelines ({program: events}), which
    all happened while the sound was recorded from `start` (the clock of its first sample;
    None: not known, and the end is not looked at)."""
    extent = wav_extent(path)
    if extent is None:
        return ["played.wav is no WAV file (no header with its format and its sound)"]
    declared, there = extent
    problems = []
    if declared > there:
        problems.append(f"played.wav is cut short: its header declares {time_text(declared)} of sound, the file "
                        f"holds {time_text(there)} (it was not written whole)")
    events = [(seconds_after(e["clock"], start), who, e) for who, events in timelines.items() for e in events
              if "clock" in e] if start is not None else []
    if events:
        last, who, e = max(events, key=lambda x: x[0])
        if last > there:
            problems.append(f"played.wav ends at {time_text(there)}, before the timelines do: their last event, "
                            f"{e['clock']} {who} {e.get('kind', '')}, lies at {time_text(last)}; what they play "
                            f"after its end is not in it")
    return problems


def sound_place_problems(out, timelines, steps, start):
    """Whether played.wav holds the sounds the timelines ({program: events}) played where their
    clock says: each recording that can be told in it (a take-off call, a chime, a phrase) and
    is clear of other sounds is heard within PLACE_TOLERANCE of its timeline time; hardly any
    is heard only elsewhere; and none of the programs, no stage of the flight and no stretch of
    it misses its sound. Returns the problems and the figures."""
    wav = out / "played.wav"
    if not wav.exists():
        return ["played.wav is missing"], None
    if start is None:
        return ["the steps do not say when played.wav starts"], None
    problems = played_wav_problems(wav, timelines, start)
    played = envelope(wav)
    if not played:
        return problems + ["played.wav cannot be read"], None
    heard = Heard(played)
    sounds = timeline_sounds(timelines, start)
    loudness = {}
    for sound in sounds:
        if sound.name not in loudness:
            loudness[sound.name] = envelope(sound.name) if Path(sound.name).is_file() else None
    # The flight as long as the timelines play, also where played.wav has ended: a recording
    # played after its end stands out in the timelines' mix as anywhere, and is not heard.
    length = max([len(played)] + [sound.first + len(loudness[sound.name] or ()) for sound in sounds])
    mix = Heard(timelines_mix(sounds, loudness, length))
    lags = lag_stretches(out)
    near = round(PLACE_TOLERANCE / PIECE_SECONDS)
    far = round(SEARCH_SECONDS / PIECE_SECONDS)
    # Each recording told: (sound, clear of other sounds, "at its time" / "elsewhere" / "not heard").
    told = []
    for sound in sounds:
        whole = loudness[sound.name]
        recording = whole[:MATCH_PIECES] if whole else None
        # A silence, a steady hum or a click cannot be placed.
        if sound.event.get("kind") != "play" or not recording or len(recording) < MIN_PIECES or \
                max(recording) - min(recording) < 30:
            continue
        clear = mix.best(recording, sound.first, sound.first) >= CLEAR
        if heard.best(recording, sound.first - near, sound.first + near) >= HEARD:
            told.append((sound, clear, "at its time", None))
            continue
        # The same recording played another time nearby is that play, not this one.
        taken = {at for other in sounds if other.name == sound.name and other is not sound and
                 abs(other.first - sound.first) <= far + near + PEAK_PIECES
                 for at in range(other.first - near - PEAK_PIECES, other.first + near + PEAK_PIECES + 1)}
        there = heard.nearest(recording, sound.first, far, taken)
        # A program's mixer late while the recording played (or before it, by up to its
        # place): the machine fell behind, and the sound came late or broken by silence.
        reach = (sound.first - near, max(sound.first, there or 0) + len(recording))
        # A stretch shorter than a piece neither moves a sound off its place nor breaks it.
        if any(first <= reach[1] and last >= reach[0] for first, last, length in lags[sound.who]
               if length >= PIECE_SECONDS):
            told.append((sound, clear, "behind", there))
            continue
        told.append((sound, clear, "not heard" if there is None else "elsewhere", there))

    def where(sound):
        name = sound.name
        return f"{sound.event['clock']} {sound.who} {name[name.find('/Wav/') + 1:] if '/Wav/' in name else name}"

    clear = [t for t in told if t[1]]
    if not told:
        problems.append("none of the timelines' recordings could be read to find them in played.wav")
    elsewhere = [t for t in clear if t[2] == "elsewhere"]
    if len(elsewhere) > ELSEWHERE_SHARE * len(clear):
        sound, _, _, there = elsewhere[0]
        problems.append(f"played.wav does not agree with the timelines: {len(elsewhere)} of {len(clear)} sounds are "
                        f"elsewhere than their time, the first: {where(sound)} is heard "
                        f"{(there - sound.first) * PIECE_SECONDS:+.2f} s from its time")

    def missing(group):
        lost = [t for t in group if t[2] == "not heard"]
        return lost if len(lost) >= MISSING_LEAST and len(lost) > MISSING_SHARE * len(group) else []
    for who, program in PROGRAMS.items():
        group = [t for t in clear if t[0].who == who]
        lost = missing(group)
        if lost:
            problems.append(f"played.wav lacks {program}'s sound: {len(lost)} of its {len(group)} recordings clear of "
                            f"other sounds are not heard within {SEARCH_SECONDS} s of their time, the first: "
                            f"{where(lost[0][0])}")
    for who, program in PROGRAMS.items():
        late = sum(length for _, _, length in lags[who])
        if late > LATE_SHARE * len(played) * PIECE_SECONDS:
            problems.append(f"played.wav lacks {program}'s sound: its mixer was late for {time_text(late)} of the "
                            f"recording's {place_text(len(played))}")
    parts = stretches(steps, start)
    for k, (first, name) in enumerate(parts):
        last = parts[k + 1][0] if k + 1 < len(parts) else length
        group = [t for t in clear if first <= t[0].first < last]
        lost = missing(group)
        if lost:
            problems.append(f"played.wav lacks the sound of {name} ({place_text(first)} to {place_text(last)} in "
                            f"played.wav): {len(lost)} of its {len(group)} recordings clear of other sounds are not "
                            f"heard, the first: {where(lost[0][0])}")
    run = []
    for t in clear + [None]:
        if t is not None and t[2] == "not heard":
            run.append(t)
            continue
        if len(run) >= MISSING_IN_A_ROW:
            problems.append(f"played.wav is silent from {place_text(run[0][0].first)} to "
                            f"{place_text(run[-1][0].first)}: {len(run)} recordings in a row clear of other sounds "
                            f"are not heard, the first: {where(run[0][0])}")
        run = []

    def tally(group):
        return (f"{sum(t[2] == 'at its time' for t in group)} at their time, "
                f"{sum(t[2] == 'elsewhere' for t in group)} elsewhere, {sum(t[2] == 'behind' for t in group)} "
                f"where the machine fell behind, {sum(t[2] == 'not heard' for t in group)} not heard")
    under = [t for t in told if not t[1]]
    figures = (f"{len(told)} recordings told, {len(clear)} clear of other sounds: {tally(clear)} ("
               + "; ".join(f"{program} {tally([t for t in clear if t[0].who == who])}"
                           for who, program in PROGRAMS.items())
               + f"); {len(under)} under other sounds, not counted: {tally(under)}")
    for who, program in PROGRAMS.items():
        if lags[who]:
            longest = max(lags[who], key=lambda lag: lag[2])
            figures += (f"; the machine fell behind: {program}'s mixer was late {len(lags[who])} times, "
                        f"{time_text(sum(length for _, _, length in lags[who]))} of silence in all, the "
                        f"longest {time_text(longest[2])} at {place_text(longest[0])}")
    return problems, figures


def matches(name, want):
    return want.search(name) is not None if isinstance(want, re.Pattern) else name.endswith(want)


def in_order(events, wanted):
    """The names of `wanted` not found in order among the played files of `events`."""
    missing = []
    i = 0
    for label, want in wanted:
        j = i
        while j < len(events) and not matches(sound_file(events[j]), want):
            j += 1
        if j == len(events):
            missing.append(label)
        else:
            i = j + 1
    return missing


def settings_values(path):
    """The values of a positional settings text (CP932): the items that start with "="."""
    text = path.read_bytes().decode("cp932", errors="replace")
    values = []
    for line in text.splitlines():
        for item in line.split(","):
            if item.startswith("="):
                values.append(item[1:])
    return values


def landing_signal_problems(path):
    """What the folder's file events (inotifywait, one JSON object a line) do not show of
    vexlorLND.cfg: written (renamed into place, or closed after a write), then deleted (or
    renamed away)."""
    if not path.exists():
        return [f"{path.name} (the installation folder's file events) is missing"]
    kinds = [set(e.get("kind", "").split(",")) for e in json_lines(path) if e.get("file") == "vexlorLND.cfg"]
    written = next((k for k, kind in enumerate(kinds) if kind & {"MOVED_TO", "CLOSE_WRITE"}), None)
    if written is None:
        return ["vexlorLND.cfg was not seen written"]
    if not any(kind & {"DELETE", "MOVED_FROM"} for kind in kinds[written + 1:]):
        return ["vexlorLND.cfg was not seen gone after it was written"]
    return []


def check(out):
    problems = []
    need = lambda ok, what: ok or problems.append(what)  # noqa: E731

    pro = json_lines(out / "timeline.jsonl")
    exp_path = out / "exp-timeline.jsonl"
    exp = json_lines(exp_path)
    steps = json_lines(out / "steps.jsonl")
    log = json_lines(out / "fs-standin.log")
    need(bool(pro), "timeline.jsonl (VexlorPro's timeline) is missing or empty")
    need(exp_path.exists() and bool(exp), "exp-timeline.jsonl (VexlorEXP's timeline) is missing or empty")

    # VexlorEXP: take-off and landing calls in order, the tow car.
    played = [e for e in exp if e.get("kind") in ("play", "loop")]
    for label in in_order(played, TAKEOFF_CALLS):
        problems.append(f"VexlorEXP's take-off call '{label}' is missing or out of order")
    for label in in_order(played, LANDING_CALLS):
        problems.append(f"VexlorEXP's landing call '{label}' is missing or out of order")
    for label in in_order(played, TOW_CAR):
        problems.append(f"VexlorEXP's {label} sound is missing")

    # VexlorPro: the ground groups in order; the take-off call after G4.
    captions = [e for e in pro if e.get("kind") == "caption"]
    i = 0
    for caption in GROUP_CAPTIONS:
        j = next((k for k in range(i, len(captions)) if captions[k].get("text") == caption), None)
        if j is None:
            problems.append(f"VexlorPro's caption {caption} is missing or out of order")
        else:
            i = j + 1
    g4 = [seconds(e["clock"]) for e in captions if e.get("text") == "Ｇ４：離陸"]
    trigger = [seconds(e["clock"]) for e in played if sound_file(e).endswith(TAKEOFF_TRIGGER)]
    need(bool(g4) and any(t >= g4[0] for t in trigger), "VexlorEXP's take-off call (39) does not follow G4's caption")

    # The stand-in: the pushback sequence on 0x31F4 with the aircraft moved; Ocumo's keys
    # moving the eye; the door and jetway keys.
    pushback = [e.get("value") for e in log if e.get("kind") == "write" and e.get("offset") == "0x31F4"]
    first_push = next((k for k, v in enumerate(pushback) if v in (0, 1, 2)), None)
    need(first_push is not None and 3 in pushback[first_push:],
         "the stand-in's log has no pushback sequence on 0x31F4 (push, then 3)")
    moves = [e for e in log if e.get("kind") == "motion" and e.get("moving") is False]
    need(any(abs(e.get("north", 0)) + abs(e.get("east", 0)) > 5 for e in moves),
         "the stand-in's log shows no aircraft moved by the pushback")
    span = next((e.get("text", "") for e in steps if e.get("text", "").startswith("Ocumo log lines")), "")
    m = re.match(r"Ocumo log lines (\d+)-(\d+)", span)
    if m:
        first, last = int(m.group(1)), int(m.group(2))
        eyes = [e for e in log[first:last] if e.get("kind") == "eye"]
        need(bool(eyes), "Ocumo's keys moved no eye in the stand-in's log")
    else:
        problems.append("the steps do not name Ocumo's part of the stand-in's log")
    need(any(e.get("kind") == "door" for e in log), "the stand-in's log has no door key")
    need("Ocumo's door window" in [e.get("text", "") for e in steps] and (out / "03-door-window.png").exists(),
         "Ocumo's door window was not shown")
    # The jetway keys come with the door view only when the departure airport is marked for
    # the airport add-on, which also turns the pushback off: the sample flight pushes back.
    if not any(e.get("kind") == "jetway" for e in log):
        print("note: no jetway key (the sample's departure airport is not an add-on airport, so it pushes back)")

    # EyeRet.cfg's view values kept in the saved VexlorPro.cfg.
    eyeret, cfg = out / "EyeRet.cfg", out / "VexlorPro.cfg"
    if eyeret.exists() and cfg.exists():
        views = settings_values(eyeret)[:30]
        saved = settings_values(cfg)

        def holds(run):
            return any(saved[k:k + len(run)] == run for k in range(len(saved) - len(run) + 1))
        # The settings keep the four views of the aircraft in one run and the two tower views
        # in another.
        need(len(views) == 30 and holds(views[:20]) and holds(views[20:]),
             "EyeRet.cfg's view values are not in the saved VexlorPro.cfg")
    else:
        problems.append("EyeRet.cfg or the saved VexlorPro.cfg is missing from the outputs")

    # The landing signal file, written by VexlorEXP and taken by VexlorPro: the installation
    # folder's file events, in their order.
    texts = [e.get("text", "") for e in steps]
    problems.extend(landing_signal_problems(out / "folder-events.jsonl"))

    # The report.
    reports = [p for p in (out / "FlightReport").glob("*.txt") if p.name != "FlightReport.txt"] \
        if (out / "FlightReport").exists() else []
    report_text = "\n".join(p.read_bytes().decode("cp932", errors="replace") for p in reports)
    need(bool(reports), "no flight report in FlightReport/")
    for word in ("RJTT", "RJCC"):
        need(word in report_text, f"the flight report does not name {word}")
    need(re.search(r"飛行時間\s*[:：]?\s*\S*\d", report_text) is not None, "the flight report has no flight time")

    # The report agrees with the flight flown: its briefed values, its highest altitude and the
    # simulator's date (FlightReport/ may hold earlier flights' reports: this one's is the last).
    flight_reports = sorted((out / "FlightReport").glob("Report_*.txt")) if reports else []
    if flight_reports:
        dates = [m.group(1, 2, 3) for m in (SIM_DATE.match(t) for t in texts) if m]
        problems.extend(report_agreement_problems(flight_reports[-1].read_bytes().decode("cp932", errors="replace"),
                                                  sample_briefing(), "-".join(dates[0]) if dates else None))

    # What the captain says agrees with the flight.
    problems.extend(spoken_problems(pro, sample_briefing()))

    # The sound: played.wav holds each program's sounds where the timelines' clock puts them.
    start = next((seconds(e["clock"]) for e in steps if e.get("text") == SOUND_START), None)
    sound_problems, figures = sound_place_problems(out, {"pro": pro, "exp": exp}, steps, start)
    problems.extend(sound_problems)
    if figures:
        print(f"sound: {figures}")

    # Every program ended.
    need("programs ended: VexlorPro VexlorEXP Ocumo" in texts, "not every program ended by itself")
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-flight.py OUT")
    problems = check(Path(sys.argv[1]))
    for p in problems:
        print(f"missing: {p}")
    print("check-flight: " + ("all present" if not problems else f"{len(problems)} missing"))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
