#!/usr/bin/env python3
"""Plays the sample flight's sound as a sound card would, on the clock, into files:

  scripts/record-sound.py PIPE OUT

makes PIPE and PIPE.exp, named pipes for SDL's disk audio driver (SDL_DISKAUDIOFILE=PIPE with
SDL_DISKAUDIODELAY=0: VexlorPro writes PIPE, VexlorEXP the same name with ".exp"), and takes
from each exactly as much sound as the clock says has played since the recording started,
44100 frames of signed 16-bit stereo a second, into OUT/played.raw and OUT/played.raw.exp.
While a program has no sound open, or its mixer falls behind by more than two of its blocks,
its file gets silence, as a sound card plays silence; a program never gets ahead, since its
pipe holds one block and its next write waits. So a byte of either file lies at the moment
it played: frame n at the recording's start plus n / 44100 seconds, however busy the
machine. The start is noted in OUT/steps.jsonl ("played.wav starts", by the time of day, as
the programs' timelines are), and the recording goes on until SIGTERM or SIGINT.
"""

import fcntl
import json
import os
import signal
import sys
import time
from pathlib import Path

RATE = 44100
FRAME = 4              # bytes: 16-bit stereo
BLOCK = 1024 * FRAME   # what the programs' mixer writes at a time
GRACE = 2 * BLOCK      # how far a mixer may lag before its lag is played as silence
TICK = 0.01            # seconds between two takes
SILENCE = bytes(64 * 1024)


class Stream:
    """One program's pipe and the file its sound goes to."""

    def __init__(self, pipe, raw):
        if pipe.exists() or pipe.is_symlink():
            pipe.unlink()
        os.mkfifo(pipe, 0o600)
        # Open for reading before any program opens it for writing, so that its open never
        # waits, and kept open for the whole recording: the pipe (and the size set here)
        # lasts while the programs open and close their sound.
        self.fd = os.open(pipe, os.O_RDONLY | os.O_NONBLOCK)
        try:
            fcntl.fcntl(self.fd, fcntl.F_SETPIPE_SZ, BLOCK)
        except OSError:
            pass  # a larger pipe only lets the mixer run further ahead
        self.pipe = pipe
        self.out = open(raw, "wb")
        self.written = 0

    def silence(self, count):
        # Silence goes up to a whole frame's end (`due` is one), so that a part of a frame a
        # program left is made whole.
        while count > 0:
            n = min(count, len(SILENCE))
            self.out.write(SILENCE[:n])
            count -= n
            self.written += n

    def take(self, due):
        """Brings the file up to `due` bytes: what the program has written, else silence."""
        while self.written < due:
            try:
                data = os.read(self.fd, due - self.written)
            except BlockingIOError:
                # A program holds the pipe open but has not mixed its next block yet: it may
                # lag a little; beyond that, its lag is played as silence.
                if due - self.written > GRACE:
                    self.silence(due - GRACE - self.written)
                return
            if not data:
                # No program has its sound open.
                self.silence(due - self.written)
                return
            self.out.write(data)
            self.written += len(data)

    def close(self):
        self.out.close()
        os.close(self.fd)
        self.pipe.unlink(missing_ok=True)


def clock_text(seconds_since_epoch):
    t = time.localtime(seconds_since_epoch)
    return time.strftime("%H:%M:%S", t) + f".{int(seconds_since_epoch * 1000) % 1000:03d}"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: record-sound.py PIPE OUT")
    pipe, out = Path(sys.argv[1]), Path(sys.argv[2])
    streams = [Stream(pipe, out / "played.raw"), Stream(Path(f"{pipe}.exp"), out / "played.raw.exp")]
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(True))
    signal.signal(signal.SIGINT, lambda *_: stop.append(True))

    start = time.monotonic()
    wall = time.time()
    with open(out / "steps.jsonl", "a", encoding="utf-8") as steps:
        steps.write(json.dumps({"clock": clock_text(wall), "who": "demo", "kind": "step",
                                "text": "played.wav starts"}, ensure_ascii=False) + "\n")
    print("record-sound: recording", flush=True)

    while True:
        now = time.monotonic()
        due = int((now - start) * RATE) * FRAME
        for stream in streams:
            stream.take(due)
        if stop:
            break
        # The next take on the clock's own grid; a late one takes more.
        ticks = int((time.monotonic() - start) / TICK) + 1
        time.sleep(max(0.0, start + ticks * TICK - time.monotonic()))
    for stream in streams:
        stream.close()


if __name__ == "__main__":
    main()
