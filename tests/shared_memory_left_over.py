#!/usr/bin/env python3
"""Fails when the tests have left shared memory in /dev/shm.

Run after the tests. Left over are:
- every object of this build's tests (names with the build's test tag, of any user), held or
  not: the tests have ended, so a holder is a program they left running, and the object goes
  as soon as that program ends some way that removes nothing (killed, its display gone);
- an object named as a test names its memories but without a tag (a test program run by
  hand) whose test program has ended, or one with the programs' own names, that nobody holds.
A memory object is held when a process holds it (its flock cannot be taken at once); a lock
object "<object>.init" goes with its memory object. Objects of another build's tests are not
looked at: that build may be running its tests right now.
"""
import fcntl
import os
import re
import sys

SHM = "/dev/shm"
# "vexlor-<user>-" and what follows it in the names the programs give their memories.
NAME = re.compile(r"vexlor-[0-9]+-(?P<rest>.*)")
# A prefix test::UniqueName gives without a tag: "<stem>_<test process>_<count>_".
UNTAGGED_TEST = re.compile(r"[A-Za-z0-9]+_(?P<pid>[0-9]+)_[0-9]+_")
OWN_NAMES = "VEXLORPRO_"


def held(path):
    try:
        fd = os.open(path, os.O_RDONLY)
    except OSError:
        return False
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return False
    except OSError:
        return True
    finally:
        os.close(fd)


def holders(name):
    """The processes that have the object open or mapped, as "pid (command)"."""
    path = os.path.join(SHM, name)
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            fds = os.listdir("/proc/%s/fd" % pid)
            opened = any(os.readlink("/proc/%s/fd/%s" % (pid, fd)).startswith(path) for fd in fds)
            with open("/proc/%s/maps" % pid) as maps:
                mapped = any(line.rstrip().endswith(path) for line in maps)
            if opened or mapped:
                with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
                    command = cmdline.read().split(b"\0")[0].decode(errors="replace")
                found.append("%s (%s)" % (pid, command))
        except OSError:
            continue
    return found


def left_over(tag):
    """The left-over objects, each with why."""
    left = []
    for name in sorted(os.listdir(SHM)):
        match = NAME.fullmatch(name)
        if not match:
            continue
        rest = match.group("rest")
        memory = name[: -len(".init")] if name.endswith(".init") else name
        if tag and rest.startswith(tag + "_"):
            if held(os.path.join(SHM, memory)):
                left.append("%s (held by %s)" % (name, ", ".join(holders(memory)) or "a process"))
            else:
                left.append(name)
            continue
        untagged = UNTAGGED_TEST.match(rest)
        if untagged and os.path.exists("/proc/" + untagged.group("pid")):
            continue  # its test program still runs
        if rest.startswith(OWN_NAMES) and not name.startswith("vexlor-%d-" % os.geteuid()):
            continue  # another user's programs
        if (untagged or rest.startswith(OWN_NAMES)) and not held(os.path.join(SHM, memory)):
            left.append(name)
    return left


def main():
    tag = sys.argv[1] if len(sys.argv) > 1 else ""
    left = left_over(tag)
    if left:
        print("shared memory left in %s:" % SHM)
        for entry in left:
            print("  " + entry)
        return 1
    print("no shared memory left")
    return 0


if __name__ == "__main__":
    sys.exit(main())
