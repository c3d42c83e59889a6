#!/usr/bin/env python3
"""tests/shared_memory_left_over.py on objects planted in /dev/shm: one table of the kinds of
name (this build's tests, a test program run by hand, the programs' own names, another
build's tests) against an object nobody holds, one a program holds, and a lock object whose
memory object has gone. Only the planted names are looked for in what it says: other runs on
this machine may have objects of their own there."""
import fcntl
import os
import subprocess
import sys
import time
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shared_memory_left_over.py")
SHM = "/dev/shm"
TAG = "vtcheck%d" % os.getpid()
STEM = "vexlor-%d-" % os.geteuid()
# A test program that has ended.
ENDED = subprocess.Popen([sys.executable, "-c", "pass"])
ENDED.wait()

# (kind, name after "vexlor-<user>-", held, lock object only, whether the check names it)
ROWS = [
    ("this build's tests", TAG + "_vxleft_1_0_VEXLORPRO_EYE", False, False, True),
    ("this build's tests", TAG + "_vxleft_1_1_VEXLORPRO_EYE", True, False, True),
    ("this build's tests", TAG + "_vxleft_1_2_VEXLORPRO_EYE", False, True, True),
    ("a test program run by hand that has ended", "vxleft_%d_0_VEXLORPRO_EYE" % ENDED.pid, False, False, True),
    ("a test program run by hand that has ended", "vxleft_%d_1_VEXLORPRO_EYE" % ENDED.pid, True, False, False),
    ("a test program run by hand that still runs", "vxleft_%d_0_VEXLORPRO_EYE" % os.getpid(), False, False, False),
    ("the programs' own names", "VEXLORPRO_CHECK%d" % os.getpid(), False, False, True),
    ("the programs' own names", "VEXLORPRO_CHECK%d_HELD" % os.getpid(), True, False, False),
    ("another build's tests", "vtother%d_vxleft_1_0_VEXLORPRO_EYE" % os.getpid(), False, False, False),
    ("another build's tests", "vtother%d_vxleft_1_1_VEXLORPRO_EYE" % os.getpid(), True, False, False),
]

HOLDER = """
import fcntl, os, sys, time
fds = [os.open(p, os.O_RDWR) for p in sys.argv[1:]]
for fd in fds:
    fcntl.flock(fd, fcntl.LOCK_SH)
print("holding", flush=True)
time.sleep(600)
"""


class LeftOverCheck(unittest.TestCase):
    def setUp(self):
        self.planted = []
        self.holder = None

    def tearDown(self):
        if self.holder:
            self.holder.kill()
            self.holder.wait()
        for path in self.planted:
            try:
                os.unlink(path)
            except OSError:
                pass

    def plant(self, path):
        with open(path, "wb") as f:
            f.write(b"\0" * 16)
        os.chmod(path, 0o600)
        self.planted.append(path)

    def test_each_kind_of_name_held_or_not(self):
        held = []
        for kind, rest, holds, lockOnly, _ in ROWS:
            memory = os.path.join(SHM, STEM + rest)
            if not lockOnly:
                self.plant(memory)
            self.plant(memory + ".init")
            if holds:
                held.append(memory)
        self.holder = subprocess.Popen([sys.executable, "-c", HOLDER] + held, stdout=subprocess.PIPE, text=True)
        self.assertEqual(self.holder.stdout.readline().strip(), "holding")

        done = subprocess.run([sys.executable, SCRIPT, TAG], capture_output=True, text=True)
        said = done.stdout.splitlines()
        for kind, rest, holds, lockOnly, named in ROWS:
            with self.subTest(kind=kind, held=holds, lockOnly=lockOnly):
                for name in ([] if lockOnly else [STEM + rest]) + [STEM + rest + ".init"]:
                    lines = [line for line in said if line.split()[0:1] == [name]]
                    self.assertEqual(bool(lines), named, "%s in:\n%s" % (name, done.stdout))
                    if named and holds:
                        self.assertIn("(held by %d (" % self.holder.pid, lines[0])
        self.assertEqual(done.returncode, 1, done.stdout)


if __name__ == "__main__":
    unittest.main()
