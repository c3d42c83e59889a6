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
"""

import json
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


def write_sound(out):
    """The two recordings start at the same moment and run at the clock's pace: mixed as they
    are, each sound stays where the clock put it."""
    raws = [raw for raw in (out / "played.raw", out / "played.raw.exp") if raw.exists() and raw.stat().st_size > 0]
    if not raws:
        return
    raw_format = ["-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "2"]
    inputs = [x for raw in raws for x in (*raw_format, str(raw))]
    subprocess.run(["sox", "-q", *(["-m"] if len(raws) > 1 else []), *inputs, str(out / "played.wav")], check=True)
    for raw in (out / "played.raw", out / "played.raw.exp"):
        raw.unlink(missing_ok=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: flight-outputs.py OUT")
    out = Path(sys.argv[1])
    write_timeline(out)
    try:
        write_sound(out)
    except (subprocess.CalledProcessError, OSError) as e:
        print(f"flight-outputs: the sound was not mixed: {e}", file=sys.stderr)


if __name__ == "__main__":
    main()
