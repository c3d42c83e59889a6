#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   1. the normal build (gcc, Release, warnings as errors): unit, gui and integration tests,
#      and the benchmarks once;
#   2. the sanitizer build (clang, AddressSanitizer + UndefinedBehaviorSanitizer): the same
#      tests, and each fuzzer for a short while.
# Each test run ends with the list of tests that skipped and why. On a machine that has all
# the tests need (root, the packages of scripts/setup.sh, Xvfb, a mount namespace of their own:
# `unshare -m`) a skipped test fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

bash scripts/setup.sh

JOBS=$(nproc)  # the cores this process may use
# Most tests spend their time waiting on the programs they start (each on an X display of
# its own), so up to twice as many run as there are cores left over by what else the
# machine runs (its load average when the run begins), and at least two. The tests' waits
# are for a machine busier than that (tests/support/time_limits.h). While the tests run,
# ctest starts no further test while the load is above what the machine ran before plus
# one for each core (--test-load): a machine that gets busy runs fewer tests at once.
LOAD=$(cut -d ' ' -f 1 /proc/loadavg)
FREE=$(awk -v cores="$JOBS" -v load="$LOAD" 'BEGIN { f = cores - load; print (f < 1 ? 1 : int(f + 0.5)) }')
TEST_JOBS=$((2 * FREE))
[ "$TEST_JOBS" -ge 2 ] || TEST_JOBS=2
TEST_LOAD=$(awk -v cores="$JOBS" -v load="$LOAD" 'BEGIN { print int(load + 0.999) + cores }')
echo "== $JOBS cores, load $LOAD: up to $TEST_JOBS tests at once while the load stays below $TEST_LOAD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vx-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Fresh clones in other folders share the cache.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
FUZZ_SECONDS="${FUZZ_SECONDS:-30}"

STRICT=""
if [ "$(id -u)" -eq 0 ] && bash scripts/setup.sh --check >/dev/null && command -v xvfb-run >/dev/null &&
  unshare -m true 2>/dev/null; then
  STRICT="--strict"
fi

# Integration tests that need an X display get one from Xvfb.
run_with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; fi
}

# run_tests BUILD_DIR CTEST_ARGS...: the tests, then the skipped ones with their reasons.
run_tests() {
  local build=$1
  shift
  rm -rf "$build/test-results"
  mkdir -p "$build/test-results"
  local rc=0
  (cd "$build" && GTEST_OUTPUT="xml:$ROOT/$build/test-results/" run_with_display \
    ctest --output-on-failure -j "$TEST_JOBS" --test-load "$TEST_LOAD" --output-junit "$ROOT/$build/test-results/ctest.xml" "$@") || rc=$?
  python3 scripts/report-skips.py $STRICT "$build/test-results/ctest.xml" "$build/test-results" || rc=1
  return $rc
}

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON >/dev/null
cmake --build build -j "$JOBS"

echo "== tests (unit, gui, integration)"
# The long test (the whole sample flight, about 18 minutes) runs only with VX_LONG_TESTS=1.
run_tests build -LE long
if [ "${VX_LONG_TESTS:-0}" = 1 ]; then
  echo "== long tests (the sample flight)"
  (cd build && VX_LONG_TESTS=1 ctest --output-on-failure -L long)
fi

echo "== benchmarks (one short run each)"
# A run that reports an error fails the step: its results are read back.
python3 scripts/run-benchmarks.py build/bench build/bench-results

echo "== sanitizer build"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVX_SANITIZE=ON -DVX_FUZZ=ON -DVX_BENCH=OFF -DVX_WERROR=ON >/dev/null
cmake --build build-asan -j "$JOBS"

echo "== sanitizer tests (unit, gui, integration)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
run_tests build-asan -LE long

echo "== fuzzers (${FUZZ_SECONDS}s each)"
for f in build-asan/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build-asan/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  echo "-- $name"
  "$f" -max_total_time="$FUZZ_SECONDS" -print_final_stats=0 "$corpus" $seeds 2>&1 | tail -n 1
done

echo "== all tests passed"
