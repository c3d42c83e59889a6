#!/usr/bin/env bash
# own-display.sh PROGRAM [ARGS...]: runs a test program on an X display of its own, an Xvfb
# of 1920x1080x24 started for it and ended after it, so that tests that click, type and hold
# keys on their display can run beside each other. Without Xvfb the program runs on the
# display it was given, if any (the tests that need one skip without it).
set -uo pipefail
command -v Xvfb >/dev/null || exec "$@"

ready=$(mktemp)
# The server ends with this script, however the script ends.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
  3>"$ready" >/dev/null 2>&1 &
server=$!
finish() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$ready"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# Xvfb writes its display number once it takes connections; a busy machine may take a while.
for _ in $(seq 1200); do
  [ -s "$ready" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
number=$(head -n1 "$ready" | tr -dc 0-9)
if [ -z "$number" ]; then
  echo "own-display.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
