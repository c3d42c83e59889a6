#!/usr/bin/env bash
# Sets up the machine, builds the programs, makes the sample installation (sample/) and flies
# its sample flight, Tokyo Haneda to New Chitose gate to gate: fs-standin plays the aircraft,
# with VexlorPro, VexlorEXP and Ocumo on top of it.
#   With a display: the flight is left to the person at the screen (its steps are printed).
#   Without one: the steps run on a virtual display (Xvfb) by themselves (about 18 minutes),
#   the screenshots, timelines, stand-in's log, sound and report go to demo-out/<time>/, and
#   scripts/check-flight.py checks them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The programs, the stand-ins and nothing else: the tests are the test command's. build/ is the
# test command's normal build, with its options and its compiler cache, so that either command
# finds the other's work done.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vx-ccache}" CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target VexlorPro VexlorEXP Ocumo fs-standin vovu-standin
python3 scripts/make-sample.py --build build sample

OUT=demo-out/$(date +%Y%m%d-%H%M%S)
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec bash scripts/flight-demo.sh "$OUT"
fi
echo "run: no display; the sample flight runs on a virtual display by itself (about 18 minutes)"
xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/flight-demo.sh --auto "$OUT"
echo "run: results in $OUT"
python3 scripts/check-flight.py "$OUT"
