#!/usr/bin/env bash
# Frostline beside the two desktop games players would pick instead (Debian's extremetuxracer and
# neverball), in one run on one machine: the same window size, the same rasteriser thread counts
# (Mesa's llvmpipe, LP_NUM_THREADS), measured the same way for all three.
#   fps      Mesa's own frame counter (GALLIUM_HUD dumped to a file, not drawn), median over the
#            seconds in play
#   first    exec to the first frame (the first line of the per-frame dump), cold and warm Mesa
#            shader cache (and user cache folder, where we keep linked programs)
#   peak     the process's peak resident memory (VmHWM) while in play: in the first play (2 threads),
#            which compiles the stage's shaders, and again in the second (all threads), whose caches
#            the first filled, as a player's every later start
# Usage: bench/compare-peers.sh [--build DIR] [--size WxH] [--seconds N] [--display :N] [--install]
# --install installs the two peer packages first (root); they are for measuring only.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/release"
size=640x1136
seconds=20
display=:24
install=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --display) display="$2"; shift 2 ;;
    --install) install=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
w="${size%x*}"
h="${size#*x}"
game="$build/frostline"
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
if [ "$install" = 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q extremetuxracer neverball >/dev/null
fi
for p in /usr/games/etr /usr/games/neverball; do
  [ -x "$p" ] || { echo "missing $p (run with --install)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The screen is the window size, so the peers' full-screen windows match ours.
Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display"

# Frostline's save: the densest stage next.
mkdir -p "$work/fl-seed"
"$game" --data-dir "$work/fl-seed" --headless --frames 2 >/dev/null
"$game" --data-dir "$work/fl-seed" save show >"$work/save.json"
python3 - "$work/save.json" <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
d["Game"]["PlayingStageNo"] = 12
d["Game"]["StageDisplayNo"] = 12  # the level shown: a player there has played the eleven before
json.dump(d, open(sys.argv[1], "w"))
EOF
"$game" --data-dir "$work/fl-seed" save import "$work/save.json" >/dev/null

# Neverball's settings: our window size, no vsync.
nb_home="$work/nb-home"
mkdir -p "$nb_home/.neverball"
printf 'fullscreen 0\nwidth %s\nheight %s\nvsync 0\n' "$w" "$h" >"$nb_home/.neverball/neverballrc"

# Each runner starts one program in the background ($pid), with its HOME and arguments, then
# drives it into play.
# Our settings: no vsync and no frame cap (the default caps at 60 a second), as the peers run.
printf 'vsync = off\nframe-cap = 0\n' >"$work/fl-settings.conf"
start_frostline() {
  rm -rf "$work/fl-data" && cp -r "$work/fl-seed" "$work/fl-data"
  "$game" --config "$work/fl-settings.conf" --data-dir "$work/fl-data" --window "$size" --no-vsync \
    --autoplay perfect >/dev/null 2>&1 &
  pid=$!
}
into_play_frostline() { sleep 8; }  # the bot leaves the title and starts the stage
start_etr() {
  mkdir -p "$work/etr-home"
  HOME="$work/etr-home" /usr/games/etr >/dev/null 2>&1 &
  pid=$!
}
into_play_etr() {
  # Player screen, main menu (Practice), course list, Race!
  sleep 8; xdotool key Return; sleep 2; xdotool key Down; sleep 1; xdotool key Return; sleep 3
  xdotool mousemove $((w * 540 / 640)) $((h * 1000 / 1136)) click 1; sleep 6
}
start_neverball() {
  HOME="$nb_home" /usr/games/neverball -l map-easy/coins.sol >/dev/null 2>&1 &
  pid=$!
}
into_play_neverball() { sleep 6; xdotool mousemove $((w / 2)) $((h / 2)) click 1; sleep 2; }

# Seconds from exec to the first line of the per-frame dump in $1 (polled every 2 ms).
wait_first_frame() {
  python3 - "$1" "$2" <<'EOF'
import os, sys, time
path, t0 = sys.argv[1], float(sys.argv[2])
while time.time() - t0 < 30:
    if os.path.exists(path) and os.path.getsize(path) > 0:
        print("%.3f" % (time.time() - t0)); sys.exit(0)
    time.sleep(0.002)
print("nan")
EOF
}

peak_mb() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo nan; }

median_fps() {  # the per-second values of the last N seconds
  tail -n "$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.0f", v[int((NR + 1) / 2)]; else print "nan" }'
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

all_threads="$(nproc)"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), window $size, ${seconds} s in play"
printf '%-11s %8s %14s %14s %8s %8s %8s %10s\n' program threads fps_in_play fps_all_thr first_cold first_warm peak_MB peak_again
for prog in frostline etr neverball; do
  # Start-up: a fresh shader cache, then the same one again.
  cache="$work/mesa-cache-$prog"
  rm -rf "$cache" && mkdir -p "$cache"
  # The user's cache folder too (our linked programs live there), so cold is cold for everyone.
  export XDG_CACHE_HOME="$work/xdg-cache-$prog"
  rm -rf "$XDG_CACHE_HOME" && mkdir -p "$XDG_CACHE_HOME"
  firsts=()
  for round in cold warm; do
    dump="$work/first-$prog-$round"
    mkdir -p "$dump"
    t0="$(date +%s.%N)"
    MESA_SHADER_CACHE_DIR="$cache" GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0 \
      GALLIUM_HUD_DUMP_DIR="$dump" "start_$prog"
    firsts+=("$(wait_first_frame "$dump/fps" "$t0")")
    sleep 1
    stop "$pid"
  done
  # In play, per thread count.
  fps=()
  peaks=()
  for threads in 2 "$all_threads"; do
    dump="$work/play-$prog-$threads"
    mkdir -p "$dump"
    LP_NUM_THREADS="$threads" MESA_SHADER_CACHE_DIR="$cache" GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false \
      GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_DUMP_DIR="$dump" "start_$prog"
    "into_play_$prog"
    sleep "$seconds"
    peaks+=("$(peak_mb "$pid")")
    stop "$pid"
    fps+=("$(median_fps "$dump/fps" "$seconds")")
  done
  printf '%-11s %8s %14s %14s %8s %8s %8s %10s\n' "$prog" "2/$all_threads" "${fps[0]}" "${fps[1]}" \
    "${firsts[0]}" "${firsts[1]}" "${peaks[0]}" "${peaks[1]}"
done
