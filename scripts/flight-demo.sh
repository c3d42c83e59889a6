#!/usr/bin/env bash
# The sample flight, gate to gate: fs-standin plays Tokyo Haneda (RJTT) to New Chitose (RJCC)
# in stages (sample/flight/*.txt), with VexlorPro, VexlorEXP and Ocumo from the
# installation's ExePro folder.
#
#   scripts/flight-demo.sh OUT             for the person at the screen ($DISPLAY)
#   scripts/flight-demo.sh --auto OUT      takes the person's steps itself through XTEST
#                                          (meant for a virtual display: scripts/run.sh)
#
# The steps: the captain's name, the viewpoint program, Start, the briefing sheet signed,
# then at the gate G0 boarding, G1 take-off briefing, G2 pushback (VexlorEXP pushes back on
# the stand-in); taxi-out with G3, G9 and G4; the take-off; climb and cruise with the
# in-flight groups A1, A3, A2, A5, A6, A9; the descent and ILS approach with A4, A7, A8; the
# landing (VexlorEXP's landing signal brings G5), the taxi to the gate, the arrival gate
# (B B) and G6, the end of the flight; then VexlorPro's main window is closed.
# The briefings are filled as the flight flies (scripts/make-sample.py --briefing): the
# simulator's date, the take-off runway and the cruise altitude on the take-off briefing
# sheet, the landing runway and the approach in the landing briefing; the captain greets the
# passengers at the cruise level with the arrival's weather and temperature.
# OUT receives the stand-in's log (fs-standin.log), the played timelines (timeline.jsonl,
# exp-timeline.jsonl) and the departure board's log (board.log); with --auto also the
# installation folder's file events (folder-events.jsonl), the screenshots, the sound of
# both programs played on the clock and mixed (played.wav, scripts/record-sound.py) with the
# stretches it played silence for a late mixer (sound-lags.jsonl), one
# readable timeline of both programs, the folder's events and the demo's own steps
# (timeline.txt), EyeRet.cfg as Ocumo left it, the saved settings (VexlorPro.cfg) and the
# flight's report files (FlightReport/).
# Expects a build in build/ and the installation in sample/ (scripts/run.sh makes both).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

AUTO=0
if [ "${1:-}" = "--auto" ]; then AUTO=1; shift; fi
OUT=$(mkdir -p "${1:?usage: flight-demo.sh [--auto] OUT}" && cd "$1" && pwd)
# The installation and the build (VX_SAMPLE and VX_BUILD name others, as the long test does).
BASE=${VX_SAMPLE:-$ROOT/sample}
STANDIN=${VX_BUILD:-$ROOT/build}/bin/fs-standin
CAPTAIN=${CAPTAIN:-Yamada}

# Where the stand-in registers and VexlorPro finds it; a folder of its own for a run on a
# virtual display, so that it meets no other simulator.
if [ "$AUTO" = 1 ]; then
  export XDG_RUNTIME_DIR
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/vx-demo.XXXXXX)
  # and channels of its own, which the programs VexlorPro starts inherit
  export VX_CHANNEL_PREFIX="demo-$$-"
fi

STANDIN_PID=""
PRO_PID=""
SIM_WINDOW_PID=""
WATCH_PID=""
RECORD_PID=""
FAILED=0

# Ends what this run started. The programs end by their own paths (VexlorPro by its main
# window, VexlorEXP with vexlorEXP.cfg, Ocumo on Esc); only after a failure are the
# leftovers of the installation (the call-out program, Ocumo, the board) ended, each by its
# process id.
cleanup() {
  [ -n "$SIM_WINDOW_PID" ] && kill "$SIM_WINDOW_PID" 2>/dev/null || true
  [ -n "$WATCH_PID" ] && kill "$WATCH_PID" 2>/dev/null || true
  if [ "$FAILED" = 1 ] || [ "$AUTO" = 0 ]; then
    [ -n "$PRO_PID" ] && kill "$PRO_PID" 2>/dev/null || true
    for exe in /proc/[0-9]*/exe; do
      target=$(readlink "$exe" 2>/dev/null) || continue
      case "$target" in
        "$BASE"/ExePro/* | "$BASE"/vovu030/*) pid=${exe#/proc/}; kill "${pid%/exe}" 2>/dev/null || true ;;
      esac
    done
  fi
  if [ -n "$STANDIN_PID" ]; then
    "$STANDIN" ctl stop >/dev/null 2>&1 || kill "$STANDIN_PID" 2>/dev/null || true
    wait "$STANDIN_PID" 2>/dev/null || true
  fi
  # The sound is taken until the programs have ended: they write into its pipes.
  [ -n "$RECORD_PID" ] && kill "$RECORD_PID" 2>/dev/null || true
  if [ "$AUTO" = 1 ]; then rm -rf "$XDG_RUNTIME_DIR"; fi
}
trap cleanup EXIT

# Each run flies a fresh flight: the resume point an earlier run's pushback saved is dropped.
rm -f "$BASE/FlightRestart.cfg" "$BASE/FlightRestart内容.cfg"
for stage in parked-at-gate taxi-out takeoff cruise approach landing; do
  [ -f "$BASE/flight/$stage.txt" ] || { echo "flight-demo: $BASE/flight/$stage.txt is missing (scripts/make-sample.py)" >&2; exit 1; }
done

# The simulator's clock: today, 25 minutes before the sample flight's departure (10:30).
"$STANDIN" --start "$(date +%F) 10:05:00" --script "$BASE/flight/parked-at-gate.txt" \
  --log "$OUT/fs-standin.log" >/dev/null &
STANDIN_PID=$!
for _ in $(seq 100); do
  "$STANDIN" ctl get 0x0238 1 >/dev/null 2>&1 && break
  sleep 0.1
done
"$STANDIN" ctl get 0x0238 1 >/dev/null || { echo "flight-demo: fs-standin did not start" >&2; exit 1; }

# What the crew briefs, as the flight's stages fly it; and the simulator's date (its year and
# day of the year), which the briefing sheet's date is set to: the flight report's FS date.
declare -A BRIEFING
while IFS='=' read -r name value; do BRIEFING[$name]=$value; done \
  < <(python3 "$ROOT/scripts/make-sample.py" --briefing)
SIM_YEAR=$("$STANDIN" ctl get 0x0240 2)
SIM_DATE=$(date -d "$SIM_YEAR-01-01 +$(($("$STANDIN" ctl get 0x023E 2) - 1)) days" +%F)

export VX_TIMELINE=$OUT/timeline.jsonl VX_EXP_TIMELINE=$OUT/exp-timeline.jsonl VOVU_STANDIN_LOG=$OUT/board.log
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1

if [ "$AUTO" = 0 ]; then
  "$BASE/ExePro/VexlorPro" &
  PRO_PID=$!
  S="$STANDIN ctl"
  F=$BASE/flight
  cat <<EOF
VexlorPro is running on the sample installation ($BASE); the aircraft stands at a gate at
Tokyo Haneda (RJTT), bound for New Chitose (RJCC). The flight, step by step (keys typed
anywhere on the desktop, or from the stand-in: $STANDIN ctl key C A 0):
 1. The captain's name, START. In the main window, 視点設定 starts Ocumo: Tab picks the next
    view, the keypad keys move the eye; Esc ends it. Then Start.
 2. The briefing sheet ("Takeoff Briefing"): the simulator's date $SIM_DATE, the runway
    ${BRIEFING[takeoff_runway]}, the cruise altitude ${BRIEFING[cruise_altitude]}; then sign it (Captain Signature, Yes, OK).
 3. C A 0 boarding guidance; C A 1 take-off briefing; C A 2 pushback: VexlorEXP pushes the
    aircraft back on the stand-in and the welcome follows.
 4. After the pushback:  $S script $F/taxi-out.txt; $S scale 2
    C A 3 taxi and safety announcement, C A 9 holding for departure, C A 4 take-off.
 5. Lined up:            $S script $F/takeoff.txt; $S scale 1   (VexlorEXP calls V1, rotate, V2, flaps)
 6. Climbing out:        $S script $F/cruise.txt; $S scale 25
    C A 1 belt sign off, C A 3 service, C A 2 captain's greeting at FL$((${BRIEFING[cruise_altitude]} / 100)) (New Chitose:
    ${BRIEFING[arrival_weather]}, ${BRIEFING[arrival_temperature]} ℃), C A 5 one hour to go, C A 6 service end, C A 9 turbulence.
 7. Near New Chitose:    $S script $F/approach.txt; $S scale 4
    C A 4 landing briefing (the runway ${BRIEFING[landing_runway]}, the approach ${BRIEFING[approach]}), C A 7 approach,
    C A 8 final landing configuration.
 8. On the glideslope:   $S script $F/landing.txt; $S scale 1
    VexlorEXP calls the heights, spoilers and 60 kt; its landing signal brings G5.
 9. At the gate: B B and the arrival gate number; C A 6 ends the flight (report in
    $BASE/FlightReport/). Close VexlorPro's main window to end; the stand-in stops with it.
  stand-in log:      $OUT/fs-standin.log
  played timeline:   $OUT/timeline.jsonl
  departure board:   $OUT/board.log
EOF
  wait "$PRO_PID" || true
  PRO_PID=""
  exit 0
fi

# --- the same steps, taken through XTEST ---
# A command that fails unexpectedly ends the run with its line named.
trap 'echo "flight-demo: line $LINENO failed: $BASH_COMMAND" >&2; shot 99-failed 2>/dev/null; FAILED=1' ERR
LOG=$OUT/fs-standin.log
STEPS=$OUT/steps.jsonl
: >"$STEPS"
RUN_START=$(date +%s)

# A line of the demo's own in the merged timeline.
note() {
  printf '{"clock":"%s","who":"demo","kind":"step","text":"%s"}\n' "$(date +%H:%M:%S.%3N)" "$1" >>"$STEPS"
  echo "flight-demo: $1"
}
shot() { import -window root "$OUT/$1.png"; }
fail() {
  echo "flight-demo: $1" >&2
  note "FAILED: $1"
  shot 99-failed || true
  FAILED=1
  exit 1
}
# Waits until FILE holds a line matching the pattern (grep -E); false after $3 s.
await_in() {
  local file=$1 pattern=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    grep -qE "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
await() { await_in "$VX_TIMELINE" "$1" "$2"; }
await_exp() { await_in "$VX_EXP_TIMELINE" "$1" "$2"; }
await_log() { await_in "$LOG" "$1" "$2"; }
# Waits until the group that wrote the caption $1 has emptied the caption box again (at
# most $2 s). With $3 and $4: the screenshot $4 is taken once the group shows the caption $3,
# while it plays.
awaitGroupEnd() {
  local started shot_caption=${3:-} shot_name=${4:-}
  started=$(grep -n "\"text\":\"$1\"" "$VX_TIMELINE" | tail -n 1 | cut -d: -f1)
  [ -n "$started" ] || return 1
  for _ in $(seq $(($2 * 10))); do
    if [ -n "$shot_caption" ] && tail -n +"$started" "$VX_TIMELINE" | grep -q "\"text\":\"$shot_caption\""; then
      sleep 0.5
      shot "$shot_name"
      shot_caption=""
    fi
    if tail -n +"$started" "$VX_TIMELINE" | grep -q '"kind":"caption","text":""'; then
      [ -z "$shot_caption" ] || note "no screenshot $shot_name: the group did not show $shot_caption"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# The id of the visible window whose title matches (waiting up to $2 s, 30 by default);
# windows come and go meanwhile.
window() {
  local id
  for _ in $(seq $((${2:-30} * 5))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "flight-demo: no window '$1'" >&2
  return 1
}
# Clicks at ($2, $3) in the visible window whose title matches $1, found afresh each time (a
# program may replace its window between two steps); again if the window went meanwhile.
click_at() {
  local title=$1 x=$2 y=$3 id
  for _ in 1 2 3 4 5; do
    id=$(window "$title" "${4:-10}") || return 1
    xdotool windowraise "$id" 2>/dev/null || true
    xdotool mousemove --window "$id" "$x" "$y" click 1 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
# Gives the focus to the visible window whose title matches $1, found afresh each time (a box
# may be replaced between two steps); again if the window went meanwhile. False when no such
# window came within $2 s (10 by default).
focus() {
  local id
  for _ in 1 2 3 4 5; do
    id=$(window "$1" "${2:-10}") || return 1
    xdotool windowfocus "$id" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
# The simulator's window (this run's own) gets the focus, and has it before the crew's keys
# are typed there.
focus_sim() {
  xdotool getwindowname "$SIM_WINDOW_ID" >/dev/null 2>&1 || fail "the simulator's window went"
  xdotool windowfocus --sync "$SIM_WINDOW_ID" 2>/dev/null || true
}
# True once no visible window's title matches $1, false when one still does after $2 s.
gone() {
  for _ in $(seq $(($2 * 5))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
# Takes VexlorPro's main window, which Start minimised, off the screen, as the window
# manager does (the virtual display has none, and a window asked to minimise itself stays
# where it is, over the flight window); the screenshots of the flight then show the flight.
hide_main() {
  local id
  for id in $(xdotool search --onlyvisible --name '^VEXLOR-PRO' 2>/dev/null); do
    xdotool windowunmap --sync "$id" 2>/dev/null || true
  done
}
# Shows VexlorPro's main window again, as a person would from the task bar (the virtual
# display has none): each window of its title, looked up afresh (it is not visible, and the
# program may have made it anew), is mapped.
show_main() {
  local ids=""
  for _ in $(seq 50); do
    ids=$(xdotool search --name '^VEXLOR-PRO' 2>/dev/null) || true
    [ -n "$ids" ] && break
    sleep 0.2
  done
  for id in $ids; do xdotool windowmap "$id" 2>/dev/null || true; done
}
# The simulator's window: another program's, which has the focus while the crew's keys are
# typed, saying what the aircraft does ($1), as the simulator's screen would show it. A new
# one replaces the last, which is gone before the next key is typed. In the C locale: the
# text is plain ASCII, and the virtual display has no fonts for a UTF-8 locale's sets (in
# which xmessage warns of "Missing charsets").
SIM_WINDOW_ID=""
sim_window() {
  local old_pid=$SIM_WINDOW_PID old_id=$SIM_WINDOW_ID id
  LC_ALL=C xmessage -geometry 420x120+760+560 -title "Simulator" "The simulator's window has the focus.

$1" &
  SIM_WINDOW_PID=$!
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name '^Simulator$' 2>/dev/null | grep -vx "${old_id:-none}" | head -n 1) || true
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || fail "the simulator's window did not open"
  SIM_WINDOW_ID=$id
  if [ -n "$old_pid" ]; then
    kill "$old_pid" 2>/dev/null || true
    wait "$old_pid" 2>/dev/null || true
    for _ in $(seq 50); do xdotool getwindowname "$old_id" >/dev/null 2>&1 || break; sleep 0.1; done
  fi
}
# What the aircraft does in each stage.
declare -A STAGE_TEXT=(
  [parked-at-gate]="At the gate of Tokyo Haneda (RJTT), bound for New Chitose (RJCC)."
  [taxi-out]="Taxiing to runway ${BRIEFING[takeoff_runway]}, Tokyo Haneda."
  [takeoff]="Taking off from runway ${BRIEFING[takeoff_runway]}, Tokyo Haneda."
  [cruise]="Climb to FL$((${BRIEFING[cruise_altitude]} / 100)) and cruise north along the coast."
  [approach]="${BRIEFING[approach]} approach to runway ${BRIEFING[landing_runway]}, New Chitose."
  [landing]="Landing on runway ${BRIEFING[landing_runway]}, New Chitose; then to the gate."
)
# Loads the next stage of the flight into the stand-in at a time scale.
stage() {
  "$STANDIN" ctl script "$BASE/flight/$1.txt" >/dev/null || fail "the stand-in did not take $1.txt"
  "$STANDIN" ctl scale "$2" >/dev/null || fail "the stand-in did not take the scale $2"
  sim_window "${STAGE_TEXT[$1]}"
  note "stage $1 at scale $2"
}
await_stage_end() {
  await_log "\"kind\":\"script-end\",\"name\":\"[^\"]*/$1\.txt\"" "$2" || fail "the stage $1 did not play out"
}
# Typed keys (on the simulator's window), and the group's run until it empties its caption
# box; false when the caption did not come within $3 s or the group did not end within $4 s.
# With $5 and $6: the screenshot $6 while the group shows the caption $5.
run_group() {
  local keys=$1 caption=$2 wait_caption=$3 seconds=$4
  # A request that comes while the last group's tick is still ending is dropped with it.
  sleep 1
  for attempt in 1 2; do
    focus_sim
    xdotool type --delay 150 "$keys"
    await "\"text\":\"$caption\"" "$wait_caption" && break
    [ "$attempt" = 2 ] && return 2
  done
  awaitGroupEnd "$caption" "$seconds" "${5:-}" "${6:-}"
}
group() {
  local rc=0
  note "keys ${1} for ${2}"
  run_group "$@" || rc=$?
  [ "$rc" = 2 ] && fail "the group ${2} did not start (keys ${1})"
  [ "$rc" = 1 ] && fail "the group ${2} did not end"
  return 0
}
# Types TEXT into the box at (x, y) of the visible window whose title matches, in place of
# what the box holds.
type_into() {
  click_at "$1" "$2" "$3" || return 1
  sleep 0.3
  xdotool key ctrl+a BackSpace
  [ -z "$4" ] || xdotool type --delay 60 "$4"
  sleep 0.2
}
# Picks the item that KEY starts in the list of the combo at (x, y) of the visible window
# whose title matches.
pick_in() {
  click_at "$1" "$2" "$3" || return 1
  sleep 0.4
  xdotool key "$4"
  sleep 0.2
  xdotool key Return
  sleep 0.3
}
# The runway side combos are left as they come, "ライト(R)": a briefed runway is a right one.
runway_side_right() {
  [ "${1:2}" = R ] || fail "the briefed runway $1 is not a right runway, which the demo leaves as it comes"
}
# The landing briefing as the approach flies: the runway's digits and the approach, with no
# variant.
fill_landing_briefing() {
  local t='^Landing Briefing$' runway=${BRIEFING[landing_runway]}
  runway_side_right "$runway"
  { pick_in "$t" 246 60 "${runway:0:1}" && pick_in "$t" 294 60 "${runway:1:1}" &&
    type_into "$t" 320 96 "${BRIEFING[approach]}" && type_into "$t" 462 96 ""; } ||
    fail "the landing briefing went before its OK"
  note "landing briefing filled: runway $runway, approach ${BRIEFING[approach]}"
}
# The captain's greeting with the arrival's weather, one of the prompt's words in the order it
# lists them, and its temperature; the language stays the first one, Japanese.
fill_captain_greeting() {
  local t='^Captain Anounce$' words=(晴れ 晴れ時々曇り 曇り 曇り時々雨 雨 雷雨 雪) k
  for k in "${!words[@]}"; do [ "${words[$k]}" = "${BRIEFING[arrival_weather]}" ] && break; done
  [ "${words[$k]}" = "${BRIEFING[arrival_weather]}" ] ||
    fail "the captain's greeting offers no weather ${BRIEFING[arrival_weather]}"
  { click_at "$t" 330 $((39 + 26 * k)) && type_into "$t" 68 184 "${BRIEFING[arrival_temperature]}"; } ||
    fail "the captain's greeting went before its OK"
  note "captain's greeting filled: ${BRIEFING[arrival_weather]}, ${BRIEFING[arrival_temperature]} degrees"
}
# Waits until the aircraft has climbed to the cruise level (the stand-in's whole metres).
await_cruise_level() {
  local metres=$(( ${BRIEFING[cruise_altitude]} * 3048 / 10000 - 1 )) now
  for _ in $(seq $(($1 * 10))); do
    now=$("$STANDIN" ctl get 0x0574 4 2>/dev/null) || now=0
    [ "$now" -ge "$metres" ] && { note "at the cruise level, $now m"; return 0; }
    sleep 0.1
  done
  fail "the aircraft did not reach the cruise level"
}
# An in-flight group that asks first: its keys, then its prompt (filled by the function $6,
# when given) answered with OK, clicked at the button's place in the window ((x, y) from the
# form's layout, 15 twips a pixel), then the group's caption and its end (with $7 and $8: the
# screenshot $8 while it shows the caption $7).
prompt_group() {
  local keys=$1 caption=$2 title=$3 x=$4 y=$5 fill=${6:-}
  note "keys ${keys} for ${caption}, answering the prompt ${title}"
  sleep 1
  focus_sim
  xdotool type --delay 150 "$keys"
  window "^$title\$" 10 >/dev/null || fail "the prompt ${title} did not come (keys ${keys})"
  sleep 1
  [ -z "$fill" ] || "$fill"
  shot "prompt-$keys"
  click_at "^$title\$" "$x" "$y" || fail "the prompt ${title} went before its OK"
  await "\"text\":\"$caption\"" 10 || fail "the group ${caption} did not start after the prompt ${title}"
  note "answered the prompt $title"
  awaitGroupEnd "$caption" 120 "${7:-}" "${8:-}" || fail "the group ${caption} did not end"
}

# The process id of an installation's program, by its executable.
pid_of() {
  local exe target
  for exe in /proc/[0-9]*/exe; do
    target=$(readlink "$exe" 2>/dev/null) || continue
    [ "$target" = "$1" ] && { exe=${exe#/proc/}; echo "${exe%/exe}"; return 0; }
  done
  return 1
}
# CPU seconds (user and system) a process has used so far.
cpu_of() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  # Fields 14 and 15 of the whole line: the 12th and 13th after the name.
  set -- $stat
  echo "scale=3; (${12} + ${13}) / $(getconf CLK_TCK)" | bc
}
# Notes the CPU share of one core that each named process took since the last call.
declare -A CPU_AT
cpu_mark() {
  local name pid now
  for name in "$@"; do
    pid=${name#*=}; name=${name%%=*}
    CPU_AT[$name]="$(cpu_of "$pid") $(date +%s.%N)"
  done
}
cpu_note() {
  local label=$1 name pid used since line=""
  shift
  for name in "$@"; do
    pid=${name#*=}; name=${name%%=*}
    read -r used since <<<"${CPU_AT[$name]}"
    line="$line $name $(echo "scale=1; 100 * ($(cpu_of "$pid") - $used) / ($(date +%s.%N) - $since)" | bc)%"
  done
  note "CPU $label:$line"
}

# The programs' sound goes through SDL's disk driver into pipes, which scripts/record-sound.py
# plays on the clock, as a sound card would, into played.raw (VexlorPro) and played.raw.exp
# (VexlorEXP): the driver's own pace (a wait after each block) falls behind the clock on a
# busy machine, so it waits for nothing (SDL_DISKAUDIODELAY=0) and the pipes hold it to the
# clock. The recording starts before any program, and notes its start in the steps.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$XDG_RUNTIME_DIR/played.pipe SDL_DISKAUDIODELAY=0
python3 "$ROOT/scripts/record-sound.py" "$SDL_DISKAUDIOFILE" "$OUT" >/dev/null &
RECORD_PID=$!
await_in "$STEPS" '"played\.wav starts"' 30 || fail "the sound recording did not start"

# The simulator's date, which the flight report's FS date is checked against.
note "simulator date $SIM_DATE"

# The installation folder's settings and hand-over files as they are written and deleted,
# from the kernel's file events, watched before any program starts: the landing signal
# (vexlorLND.cfg), written by VexlorEXP and taken by VexlorPro at once, is seen however busy
# the machine is.
WATCH_PID=$(bash "$ROOT/scripts/watch-folder.sh" "$BASE" "$OUT/folder-events.jsonl") ||
  fail "the installation folder's file events are not watched"

# A program that crashes leaves its core in OUT.
ulimit -c unlimited 2>/dev/null || true
(cd "$OUT" && exec "$BASE/ExePro/VexlorPro") &
PRO_PID=$!

# frmPass: the captain's name into its box, then Enter (its START); again while the
# window was not yet taking input.
MAIN=""
for _ in 1 2 3; do
  sleep 0.3
  focus '^VexlorPro$' 30 || break
  click_at '^VexlorPro$' 184 32 || break
  xdotool key ctrl+a
  xdotool type --delay 40 "$CAPTAIN"
  shot 01-captain-name
  xdotool key Return
  MAIN=$(window '^VEXLOR-PRO' 10 2>/dev/null) && break
done
[ -n "$MAIN" ] || fail "the main window did not open"
note "main window"

# Another program has the focus, as the simulator would; the keys are typed there.
sim_window "${STAGE_TEXT[parked-at-gate]}"

# Ocumo from the main window's viewpoint button: Tab to the next view, the keypad keys move
# the eye, Esc ends it and it hands its values back in EyeRet.cfg.
sleep 0.5
shot 02-main-window
click_at '^VEXLOR-PRO' 76 300 || fail "the main window went"
window '^Ocumo' 20 >/dev/null || fail "Ocumo did not open"
note "Ocumo"
OCUMO_PID=$(pid_of "$BASE/ExePro/Ocumo") || OCUMO_PID=0
cpu_mark "Ocumo=$OCUMO_PID"
sleep 1
focus_sim
log_first=$(wc -l <"$LOG")
for key in Tab KP_8 KP_8 KP_6 KP_9 KP_2; do
  xdotool key --delay 200 "$key"
  sleep 0.6
done
sleep 0.5
shot 03-ocumo
cpu_note "while Ocumo is up" "Ocumo=$OCUMO_PID"
# Ocumo's door window from its button: the two rows' keys with their signs; OK closes it.
click_at '^Ocumo' 200 164 || fail "Ocumo's window went"
window '^扉の開閉キー設定$' 10 >/dev/null || fail "Ocumo's door window did not open"
sleep 0.5
shot 03-door-window
note "Ocumo's door window"
click_at '^扉の開閉キー設定$' 448 462 || fail "Ocumo's door window went"
sleep 0.5
focus_sim
xdotool key Escape
for _ in $(seq 300); do [ -f "$BASE/EyeRet.cfg" ] && break; sleep 0.1; done
[ -f "$BASE/EyeRet.cfg" ] || fail "Ocumo did not hand back EyeRet.cfg"
# Ocumo's part of the stand-in's log ends with Ocumo: by then each eye its keys moved is
# logged, however late a busy machine let it handle them.
for _ in $(seq 300); do [ "$OCUMO_PID" != 0 ] && kill -0 "$OCUMO_PID" 2>/dev/null || break; sleep 0.1; done
note "Ocumo log lines $log_first-$(wc -l <"$LOG")"
sleep 0.5
cp -p "$BASE/EyeRet.cfg" "$OUT/EyeRet.cfg"
note "Ocumo ended, EyeRet.cfg written"

# frmMain: Start. The programs' sound goes to SDL's disk audio driver, which says so itself.
echo "flight-demo: VexlorPro and VexlorEXP play into record-sound.py's pipes through SDL's disk audio driver," \
  "which says so in two lines of its own each (\"CRITICAL: You are using the SDL disk i/o audio driver!\")"
sleep 0.5
show_main
click_at '^VEXLOR-PRO' 212 300 || fail "the main window did not show again"

# The flight window has loaded its sounds: its keys are live once the take-off briefing
# sheet, which takes typed input, is signed.
await '"kind":"load".*-ss1\.wav' 30 || fail "the flight window did not open"
# With no window manager every window opens at the top left: the call-out program's window
# is moved aside, so that the flight window shows.
EXP=$(window '^VexlorEXP$') && xdotool windowmove "$EXP" 640 560
window '^Takeoff Briefing$' >/dev/null || fail "the take-off briefing sheet did not open"
sleep 0.5
# The sheet filled as the flight flies: the simulator's date, the take-off runway (its first
# and second digit; the side stays "ライト(R)") and the cruise altitude.
runway_side_right "${BRIEFING[takeoff_runway]}"
T='^Takeoff Briefing$'
{ type_into "$T" 273 18 "${SIM_DATE:0:4}" && type_into "$T" 311 18 "${SIM_DATE:5:2}" &&
  type_into "$T" 343 18 "${SIM_DATE:8:2}" && pick_in "$T" 108 146 "${BRIEFING[takeoff_runway]:0:1}" &&
  pick_in "$T" 152 146 "${BRIEFING[takeoff_runway]:1:1}" && type_into "$T" 473 418 "${BRIEFING[cruise_altitude]}"; } ||
  fail "the take-off briefing sheet went"
note "briefing sheet filled: date $SIM_DATE, runway ${BRIEFING[takeoff_runway]}, cruise altitude ${BRIEFING[cruise_altitude]}"
shot 04-flight-window
# The captain signs the sheet: Captain Signature, Yes to "ＴＯＢ確定", OK to "時刻設定".
for _ in 1 2 3; do
  click_at '^Takeoff Briefing$' 746 574 || fail "the take-off briefing sheet went"
  for title in 'ＴＯＢ確定' '時刻設定'; do
    focus "^$title\$" 5 2>/dev/null || break
    sleep 0.15
    xdotool key Return
    sleep 0.3
  done
  sleep 0.5
  xdotool search --onlyvisible --name '^Takeoff Briefing$' >/dev/null 2>&1 || break
done
sleep 0.5
note "briefing sheet signed"
hide_main

# At the gate: boarding (C A 0), take-off briefing (C A 1), pushback (C A 2): VexlorEXP
# pushes back on the stand-in (0x31F4) while vexlorPB.cfg exists and deletes it at the end.
group ca0 'Ｇ０：空港案内' 8 150 'Ｇ０：出発案内１' 05-boarding
group ca1 'Ｇ１：ＴＯＢ１１' 8 400
group ca2 'Ｇ２：プッシュバック' 8 400 'Ｇ２：挨拶１' 06-pushback

# Taxi-out: the taxi and safety announcement (C A 3), holding for departure (C A 9), the
# take-off announcement (C A 4) while the aircraft taxies to 34R.
stage taxi-out 2
group ca3 'Ｇ３：Ｔａｘｉ' 8 300
group ca9 'Ｇ９：離陸待ち' 8 120
await_stage_end taxi-out 240
group ca4 'Ｇ４：離陸' 8 120

# The take-off at the real pace: VexlorEXP's take-off call, V1, rotate, V2, the flaps.
stage takeoff 1
await_exp '"kind":"play".*FO\\\\to_5\.wav' 120 && sleep 1 && shot 07-takeoff || note "no V2 call seen"
await_stage_end takeoff 200

# Climb and cruise, faster than real time, with the in-flight groups.
stage cruise 25
EXP_PID=$(pid_of "$BASE/ExePro/VexlorEXP") || EXP_PID=0
CRUISE_PIDS=("VexlorPro=$PRO_PID" "VexlorEXP=$EXP_PID" "fs-standin=$STANDIN_PID")
cpu_mark "${CRUISE_PIDS[@]}"
group ca1 'Ａ１：ベルトＯＦＦ' 8 120
group ca3 'Ａ３：サービス開始' 8 120
# The captain greets the passengers at the cruise level.
await_cruise_level 120
prompt_group ca2 'Ａ２：機長挨拶１' 'Captain Anounce' 256 248 fill_captain_greeting 'Ａ２：機長天候' 08-cruise
group ca5 'Ａ５：１時間前放送１' 8 120
group ca6 'Ａ６：サービス終了' 8 120
group ca9 'Ａ９：気流注意' 8 120
await_stage_end cruise 200
cpu_note "during the cruise" "${CRUISE_PIDS[@]}"

# Descent and the ILS approach to 18R.
stage approach 4
prompt_group ca4 'Ａ４：ＬＤＢ－１' 'Landing Briefing' 304 440 fill_landing_briefing
group ca7 'Ａ７：アプローチ' 8 120
group ca8 'Ａ８：最終着陸態勢' 8 120
await_exp '"kind":"play".*CP_ILS_GL\.wav' 200 && shot 09-approach || note "no glideslope call seen"
await_stage_end approach 240

# The landing at the real pace: the height calls, spoilers, reverse and 60 kt; VexlorEXP's
# landing signal (vexlorLND.cfg) brings the arrival announcement G5.
stage landing 1
await_exp '"kind":"play".*FO\\\\ld_4\.wav' 200 || fail "no 60 kt call"
shot 10-landing
"$STANDIN" ctl scale 4 >/dev/null
note "taxi-in at scale 4"
if await 'Ｇ５：到着放送１' 60; then
  note "G5 came with the landing signal"
  awaitGroupEnd 'Ｇ５：到着放送１' 120 || fail "G5 did not end"
else
  group ca5 'Ｇ５：到着放送１' 8 120
fi
await_stage_end landing 200

# At the gate: the arrival gate (B B, frmArvGate), then the end of the flight (C A 6).
note "keys bb for the arrival gate"
focus_sim
xdotool type --delay 150 "bb"
focus '^到着ゲート設定$' 10 || fail "the arrival gate prompt did not open"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 80 "8"
click_at '^到着ゲート設定$' 320 95 || fail "the arrival gate prompt went"
gone '^到着ゲート設定$' 30 || fail "the arrival gate prompt stayed open"
note "arrival gate 8"
group ca6 'Ｇ６：最終放送１' 8 300
sleep 2
shot 11-report
mkdir -p "$OUT/FlightReport"
cp -p "$BASE"/FlightReport/* "$OUT/FlightReport/" 2>/dev/null || true

# VexlorPro ends by its main window (Exit; the settings are saved); VexlorEXP ends when
# VexlorPro deletes vexlorEXP.cfg.
show_main
sleep 0.5
click_at '^VEXLOR-PRO' 340 300 || fail "the main window did not show again"
focus '^設定値の保存$' 10 || fail "the main window did not close"
sleep 0.2
shot 12-closing
xdotool key Return
for _ in $(seq 300); do kill -0 "$PRO_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PRO_PID" 2>/dev/null && fail "VexlorPro did not end"
wait "$PRO_PID" 2>/dev/null || true
PRO_PID=""
# The installation's programs still running, by their executables.
running() {
  local exe target names=""
  for exe in /proc/[0-9]*/exe; do
    target=$(readlink "$exe" 2>/dev/null) || continue
    case "$target" in "$BASE"/ExePro/*) names="$names ${target##*/}" ;; esac
  done
  echo "$names"
}
for _ in $(seq 150); do [ -z "$(running)" ] && break; sleep 0.1; done
[ -z "$(running)" ] || fail "still running:$(running)"
note "programs ended: VexlorPro VexlorEXP Ocumo"
cp -p "$BASE/VexlorPro.cfg" "$OUT/VexlorPro.cfg"
echo "$(( $(date +%s) - RUN_START ))" >"$OUT/run-seconds"

# The sound of both programs, each recorded on the clock from the recording's start, mixed.
kill "$RECORD_PID"
wait "$RECORD_PID" || fail "the sound recording failed"
RECORD_PID=""
# The mix is checked before the recordings go; one that fails keeps them and fails the run.
python3 "$ROOT/scripts/flight-outputs.py" "$OUT" || fail "the sound was not mixed into played.wav (flight-outputs.py)"
echo "flight-demo: screenshots, timelines, stand-in log, sound and report in $OUT"
