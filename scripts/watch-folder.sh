#!/usr/bin/env bash
# Records the settings and hand-over files (*.cfg) of a folder as they are written (or
# renamed into place) and deleted, from the kernel's file events (inotify), one JSON object a
# line: {"clock":"HH:MM:SS","who":"folder","kind":"MOVED_TO","file":"vexlorLND.cfg"}.
# A file that lives for a moment (the landing signal, written by VexlorEXP and taken by
# VexlorPro at once) is recorded however busy the machine is.
#
#   scripts/watch-folder.sh FOLDER EVENTS
#
# Returns once the watch is set up, printing the id of the process that records (it goes on
# until it is ended); fails when the folder cannot be watched.
set -euo pipefail
FOLDER=${1:?usage: watch-folder.sh FOLDER EVENTS}
EVENTS=${2:?usage: watch-folder.sh FOLDER EVENTS}
command -v inotifywait >/dev/null || { echo "watch-folder: inotifywait is missing (scripts/setup.sh installs inotify-tools)" >&2; exit 1; }
: >"$EVENTS"
# Names that start with a dot are the temporary files of a write. Quiet: what the watch says on
# its standard error (this script's) is only its errors.
inotifywait -q -m -e moved_to -e close_write -e delete -e moved_from --include '/[^./][^/]*\.cfg$' \
  --timefmt '%H:%M:%S' --format '{"clock":"%T","who":"folder","kind":"%e","file":"%f"}' \
  -o "$EVENTS" "$FOLDER" </dev/null >/dev/null &
pid=$!
# The watch is set up once the kernel lists it among the inotify watches of the process.
for _ in $(seq 300); do
  if grep -qs '^inotify wd:' /proc/"$pid"/fdinfo/*; then
    echo "$pid"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
echo "watch-folder: $FOLDER is not watched" >&2
exit 1
