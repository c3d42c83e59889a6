#!/usr/bin/env python3
"""Runs every benchmark program once, briefly, and fails when one measured nothing.

run-benchmarks.py BENCH_DIR RESULTS_DIR

Runs each program BENCH_DIR/*_bench with its figures on standard output and its results in
RESULTS_DIR/<program>.json (Google Benchmark's JSON output). A benchmark program ends with 0
even when a run reported an error (SkipWithError), so the results are read back: a run with
"error_occurred", a program that ended with another code, and results that are missing, do
not read or hold no run fail, each named with its reason.
"""
import json
import os
import pathlib
import subprocess
import sys

MIN_TIME = "0.05"  # seconds per benchmark: one short run each


def faults_of(results):
    """What is wrong with one program's results: a list of lines, empty when nothing."""
    try:
        runs = json.loads(results.read_text(encoding="utf-8"))["benchmarks"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        return [f"no results ({e.__class__.__name__}: {e})"]
    if not runs:
        return ["no benchmark ran"]
    return [f"{run.get('name', '?')}: {run.get('error_message', 'error')}" for run in runs if run.get("error_occurred")]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    bench_dir, results_dir = pathlib.Path(argv[0]), pathlib.Path(argv[1])
    results_dir.mkdir(parents=True, exist_ok=True)
    programs = sorted(p for p in bench_dir.glob("*_bench") if p.is_file() and os.access(p, os.X_OK))
    faults = []
    for program in programs:
        results = results_dir / f"{program.name}.json"
        results.unlink(missing_ok=True)
        sys.stdout.flush()
        rc = subprocess.run([str(program), f"--benchmark_min_time={MIN_TIME}", "--benchmark_format=console",
                             f"--benchmark_out={results}", "--benchmark_out_format=json"]).returncode
        if rc != 0:
            faults.append(f"{program.name}: ended with {rc}")
        faults += [f"{program.name}: {line}" for line in faults_of(results)]
    print("== benchmarks that reported an error")
    print("\n".join("  " + line for line in faults) if faults else "  none")
    if not programs:
        print(f"run-benchmarks: no benchmark program in {bench_dir}", file=sys.stderr)
        return 1
    if faults:
        print("run-benchmarks: a benchmark measured nothing", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
