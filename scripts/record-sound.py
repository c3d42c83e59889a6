#!/usr/bin/env python3
"""Plays the sample flight's sound as a sound card would, on the clock, into files:

  scripts/record-sound.py PIPE OUT

makes PIPE and PIPE.exp, named pipes for SDL's disk audio driver (SDL_DISKAUDIOFILE=PIPE with
SDL_DISKAUDIODELAY=0: VexlorPro writes PIPE, VexlorEXP the same name with ".exp"), and takes
from each exactly as much sound as the clock says has played since the recording started,
44100 frames of signed 16-bit stereo a second, into OUT/played.raw and OUT/played.raw.exp.
As a sound server, it runs at real-time priority where the system grants it (else at a
raised nice level, else as it is), and gives each program room for two of its blocks ahead.
While a program has no sound open, its file gets silence, as a sound card plays silence; a
program whose mixer lags more than GRACE (three of its blocks) behind is late,
and its lag is played as silence too. Each such stretch of silence goes to
OUT/sound-lags.jsonl as it ends, one JSON object a line: {"who": "pro" or "exp", "at": seconds
into the recording, "seconds": its length}: there the machine fell behind, and a sound the
program started meanwhile comes late or broken. A program never gets further ahead than its
pipe holds, since its next write waits. So a byte of either file lies at the moment it
played: frame n at the recording's start plus n / 44100 seconds, however busy the machine.
The start is noted in OUT/steps.jsonl ("played.wav starts", by the time of day, as the
programs' timelines are), and the recording goes on until SIGTERM or SIGINT.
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
AHEAD = 2 * BLOCK      # what a program's pipe holds: how far its mixer may run ahead
GRACE = 3 * BLOCK      # how far a mixer may lag before its lag is played as silence
TICK = 0.01            # seconds between two takes
SILENCE = bytes(64 * 1024)
# A sound server's data thread: real-time round robin, else this nice level.
REAL_TIME_LEVEL = 20
RAISED_NICE = -11


def raise_priority():
    """Puts the recording before the machine's other work where the system allows it."""
    try:
        os.sched_setscheduler(0, os.SCHED_RR, os.sched_param(REAL_TIME_LEVEL))
        return
    except (OSError, AttributeError):
        pass
    try:
        os.setpriority(os.PRIO_PROCESS, 0, RAISED_NICE)
    except OSError:
        pass  # refused: the recording runs as it is


class Stream:
    """One program's pipe and the file its sound goes to."""

    def __init__(self, who, pipe, raw, lags):
        if pipe.exists() or pipe.is_symlink():
            pipe.unlink()
        os.mkfifo(pipe, 0o600)
        # Open for reading before any program opens it for writing, so that its open never
        # waits, and kept open for the whole recording: the pipe (and the size set here)
        # lasts while the programs open and close their sound.
        self.fd = os.open(pipe, os.O_RDONLY | os.O_NONBLOCK)
        try:
            fcntl.fcntl(self.fd, fcntl.F_SETPIPE_SZ, AHEAD)
        except OSError:
            pass  # a larger pipe only lets the mixer run further ahead
        self.who = who
        self.pipe = pipe
        self.out = open(raw, "wb")
        self.lags = lags
        self.size = fcntl.fcntl(self.fd, fcntl.F_GETPIPE_SZ)
        self.written = 0
        self.room_at = None   # when the recording last found the pipe full: the mixer waited for it
        self.lag = None       # [first byte, bytes] of the silence played for a late mixer

    def silence(self, count):
        # Silence goes up to a whole frame's end (`due` is one), so that a part of a frame a
        # program left is made whole.
        while count > 0:
            n = min(count, len(SILENCE))
            self.out.write(SILENCE[:n])
            count -= n
            self.written += n

    def lagging(self, count):
        """Silence for a mixer that is late: one stretch while it stays late."""
        if self.lag is None:
            self.lag = [self.written, 0]
        self.lag[1] += count
        self.silence(count)

    def end_lag(self):
        if self.lag is not None:
            first, count = self.lag
            self.lags.write(json.dumps({"who": self.who, "at": round(first / FRAME / RATE, 6),
                                        "seconds": round(count / FRAME / RATE, 6)}) + "\n")
            self.lags.flush()
            self.lag = None

    def take(self, due, now):
        """Brings the file up to `due` bytes: what the program has written, else silence."""
        first = True
        while self.written < due:
            try:
                data = os.read(self.fd, due - self.written)
            except BlockingIOError:
                # A program holds the pipe open but has not mixed its next block yet: it may
                # lag GRACE behind; beyond that it is late, and its lag is played as silence.
                # A recording that came late itself (the pipe full: the mixer waited for it)
                # gives the mixer GRACE to catch up from then.
                if due - self.written > GRACE and (self.room_at is None or now - self.room_at > GRACE / FRAME / RATE):
                    self.lagging(due - GRACE - self.written)
                return
            if first and len(data) >= self.size:
                self.room_at = now
            first = False
            if not data:
                # No program has its sound open.
                self.end_lag()
                self.silence(due - self.written)
                return
            self.end_lag()
            self.out.write(data)
            self.written += len(data)

    def close(self):
        self.end_lag()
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
    raise_priority()
    lags = open(out / "sound-lags.jsonl", "a", encoding="utf-8")
    streams = [Stream("pro", pipe, out / "played.raw", lags),
               Stream("exp", Path(f"{pipe}.exp"), out / "played.raw.exp", lags)]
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
            stream.take(due, now)
        if stop:
            break
        # The next take on the clock's own grid; a late one takes more.
        ticks = int((time.monotonic() - start) / TICK) + 1
        time.sleep(max(0.0, start + ticks * TICK - time.monotonic()))
    for stream in streams:
        stream.close()
    lags.close()


if __name__ == "__main__":
    main()
