#!/usr/bin/env python3
"""Finishes a flight's outputs in OUT (scripts/flight-demo.sh --auto):

  timeline.txt  VexlorPro's timeline (timeline.jsonl), VexlorEXP's (exp-timeline.jsonl), the
                installation folder's file events (folder-events.jsonl) and the demo's own
                steps (steps.jsonl), one readable line each, in the order of their clock,
                each with its place in played.wav
  played.wav    the sound of both programs mixed: scripts/record-sound.py recorded each on
                the clock (played.raw, and played.raw.exp beside it), both from the moment the
                steps name ("played.wav starts")

  scripts/flight-outputs.py OUT

The mix is made under a temporary name and checked before it becomes played.wav: sox must
not have failed (it says FAIL, and still ends with status 0, when the disk fills), its
header must declare no more sound than the file holds, and it must be as long as the longer
recording and reach the timelines' last event. Only then are the recordings deleted; a mix
that fails leaves them as they were, and the exit status is 1.
"""

import importlib.util
import json
import os
import subprocess
import sys
from pathlib import Path

RATE = 44100
SOUND_START = "played.wav starts"


def seconds_of_day(clock):
    h, m, s = clock.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def entries(path, who):
    if not path.exists():
        return []
    out = []
    for raw in path.read_text(encoding="utf-8", errors="replace").splitlines():
        try:
            e = json.loads(raw)
        except json.JSONDecodeError:
            continue
        if "clock" not in e:
            continue
        out.append((seconds_of_day(e["clock"]), e["clock"], who, e))
    return out


def line(clock, at, who, e):
    kind = e.get("kind", "")
    if kind == "caption":
        text = e.get("text") or "(empty)"
    elif kind == "step":
        text = e.get("text", "")
    elif "file" in e:
        text = e["file"].replace("\\", "/")
        base = text.find("/Wav/")
        text = text[base + 1:] if base >= 0 else text
    else:
        return None
    place = "" if at is None or at < 0 else f"{int(at // 3600)}:{int(at % 3600 // 60):02d}:{at % 60:05.2f}"
    return f"{clock:<12}  {place:>10}  {who:<4} {kind:<8} {text}"


def sound_start(rows):
    """When played.wav begins (its first sample), by the clock: the recording's own step."""
    return next((t for t, _clock, who, e in rows if who == "demo" and e.get("text") == SOUND_START), None)


def write_timeline(out):
    rows = (entries(out / "timeline.jsonl", "pro") + entries(out / "exp-timeline.jsonl", "exp") +
            entries(out / "folder-events.jsonl", "dir") + entries(out / "steps.jsonl", "demo"))
    # A run across midnight keeps its order: a clock far below the first one is the next day.
    if rows:
        first = min(r[0] for r in rows[:1])
        rows = [(t + 86400 if t < first - 43200 else t, *rest) for t, *rest in rows]
    rows.sort(key=lambda r: r[0])
    start = sound_start(rows)
    text = [s for s in (line(clock, None if start is None else t - start, who, e) for t, clock, who, e in rows) if s]
    (out / "timeline.txt").write_text("\n".join(text) + "\n", encoding="utf-8")


def check_flight():
    """scripts/check-flight.py, whose judgement of played.wav the mix has to pass."""
    spec = importlib.util.spec_from_file_location("check_flight", Path(__file__).with_name("check-flight.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def write_sound(out):
    """The two recordings start at the same moment and run at the clock's pace: mixed as they
    are, each sound stays where the clock put it. Returns what kept the mix from being made
    whole; the recordings are deleted only once played.wav is."""
    recordings = [out / "played.raw", out / "played.raw.exp"]
    raws = [raw for raw in recordings if raw.exists() and raw.stat().st_size > 0]
    if not raws:
        return [] if (out / "played.wav").exists() else ["no sound was recorded (played.raw and played.raw.exp "
                                                         "are missing or empty)"]
    raw_format = ["-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "2"]
    inputs = [x for raw in raws for x in (*raw_format, str(raw))]
    mixing = out / ".played.wav.mixing"
    problems = []
    try:
        done = subprocess.run(["sox", "-q", *(["-m"] if len(raws) > 1 else []), *inputs, "-t", "wav", str(mixing)],
                              capture_output=True, text=True)
        failed = [line.strip() for line in done.stderr.splitlines() if "FAIL" in line]
        if done.returncode != 0 or failed:
            problems.append("sox failed: " + ("; ".join(failed) or done.stderr.strip() or
                                              f"exit status {done.returncode}"))
    except OSError as e:
        problems.append(f"sox could not be run: {e}")
    if mixing.exists():
        check = check_flight()
        rows = entries(out / "steps.jsonl", "demo")
        start = sound_start(rows)
        timelines = {"pro": check.json_lines(out / "timeline.jsonl"), "exp": check.json_lines(out / "exp-timeline.jsonl")}
        problems += check.played_wav_problems(mixing, timelines, start)
        extent = check.wav_extent(mixing)
        longest = max(raw.stat().st_size // 4 for raw in raws) / RATE
        if extent is not None and extent[1] < longest:
            problems.append(f"played.wav holds {check.time_text(extent[1])} of sound, the recordings "
                            f"{check.time_text(longest)}")
    elif not problems:
        problems.append("sox made no played.wav")
    if problems:
        mixing.unlink(missing_ok=True)
        return problems
    os.replace(mixing, out / "played.wav")
    for raw in recordings:
        raw.unlink(missing_ok=True)
    return []


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: flight-outputs.py OUT")
    out = Path(sys.argv[1])
    write_timeline(out)
    problems = write_sound(out)
    for problem in problems:
        print(f"flight-outputs: {problem}", file=sys.stderr)
    if problems:
        kept = [raw.name for raw in (out / "played.raw", out / "played.raw.exp") if raw.exists()]
        print("flight-outputs: the sound was not mixed: played.wav was not made" +
              (f"; the recordings are kept ({', '.join(kept)})" if kept else ""), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
