#!/usr/bin/env python3
"""scripts/run-benchmarks.py, the test command's benchmark step, on a folder of benchmark
programs: a real Google Benchmark program (bench/error_fixture.cpp, its path the first
argument) with and without a run that reports an error, and stand-in programs that leave the
results a broken run leaves."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "scripts" / "run-benchmarks.py"
FIXTURE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None

CLEAN = '{"benchmarks": [{"name": "BM_Steps", "iterations": 5, "real_time": 1.5}]}'
ERROR = ('{"benchmarks": [{"name": "BM_Steps", "iterations": 5, "real_time": 1.5},'
         ' {"name": "BM_View", "error_occurred": true, "error_message": "no view write", "iterations": 1}]}')


def stand_in(folder, name, results=None, rc=0):
    """A program `name` in `folder` that writes `results` (None: nothing) to its
    --benchmark_out file and ends with `rc`."""
    text = f"#!{sys.executable}\nimport sys\n"
    if results is not None:
        text += ("out = [a.split('=', 1)[1] for a in sys.argv if a.startswith('--benchmark_out=')][0]\n"
                 f"open(out, 'w').write({results!r})\n")
    text += f"sys.exit({rc})\n"
    program = folder / name
    program.write_text(text)
    program.chmod(0o755)


def run(folder, env=None):
    done = subprocess.run([sys.executable, str(SCRIPT), str(folder), str(folder / "results")], capture_output=True,
                          text=True, env=env)
    return done.returncode, done.stdout


class RunBenchmarks(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.folder = pathlib.Path(self._tmp.name)

    def tearDown(self):
        self._tmp.cleanup()

    @unittest.skipUnless(FIXTURE, "needs the fixture program's path")
    def test_a_real_run_that_reports_an_error_fails(self):
        os.symlink(FIXTURE, self.folder / "fixture_bench")
        rc, out = run(self.folder, {k: v for k, v in os.environ.items() if k != "VX_FIXTURE_ERROR"})
        self.assertEqual((rc, out.splitlines()[-2:]), (0, ["== benchmarks that reported an error", "  none"]), out)
        self.assertIn("BM_Measures", out)  # the figures are shown
        rc, out = run(self.folder, dict(os.environ, VX_FIXTURE_ERROR="1"))
        self.assertEqual(rc, 1, out)
        self.assertEqual(out.splitlines()[-2:], [
            "== benchmarks that reported an error",
            "  fixture_bench: BM_ReportsAnError: nothing to measure here",
        ])

    def test_results_that_show_no_measurement_fail(self):
        cases = [
            ("a run with an error", dict(results=ERROR), "a_bench: BM_View: no view write"),
            ("no results written", dict(), "a_bench: no results (FileNotFoundError"),
            ("results cut short", dict(results=CLEAN[:30]), "a_bench: no results (JSONDecodeError"),
            ("no run", dict(results='{"benchmarks": []}'), "a_bench: no benchmark ran"),
            ("another end code", dict(results=CLEAN, rc=3), "a_bench: ended with 3"),
        ]
        for what, program, line in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                folder = pathlib.Path(folder)
                # A clean result of an earlier run does not stand for this one.
                (folder / "results").mkdir()
                (folder / "results" / "a_bench.json").write_text(CLEAN)
                stand_in(folder, "a_bench", **program)
                stand_in(folder, "b_bench", results=CLEAN)
                rc, out = run(folder)
                self.assertEqual(rc, 1, out)
                self.assertTrue(out.splitlines()[-1].startswith("  " + line), out)

    def test_only_the_benchmark_programs_run(self):
        stand_in(self.folder, "a_bench", results=CLEAN)
        stand_in(self.folder, "a_probe", rc=1)
        rc, out = run(self.folder)
        self.assertEqual((rc, out.splitlines()), (0, ["== benchmarks that reported an error", "  none"]))

    def test_a_folder_without_benchmarks_fails(self):
        self.assertEqual(run(self.folder)[0], 1)


if __name__ == "__main__":
    unittest.main()
