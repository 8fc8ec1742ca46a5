#!/usr/bin/env bash
# Screenshots of the "What next?" window for docs/: the shipped Blaster's
# ranking, the same against fire (a row that switches another power off, and
# the average beside the goal) and the Defender's ranking over the main entries
# its buffs reach. Installs the build into a temporary prefix, starts it under
# a virtual display, opens the window from the Window menu and clicks as a
# user would. Needs xvfb-run, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt install xvfb xdotool imagemagick)"; exit 1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null

# shoot OUTPUT CLICKS: CLICKS run with $MX $MY (the main window) and $AX $AY
# (the advice window) set; the advice window's area is kept.
shoot() {
  xvfb-run -a -s "-screen 0 1600x1200x24" bash -c '
    set -e
    "$0/bin/veltrane" 2>/dev/null & pid=$!
    sleep 4
    eval "$(xdotool search --sync --name "Halvek.s City" getwindowgeometry --shell | head -3)"
    MX=$X MY=$Y
    # "What next?" is the last entry but one of the Window menu ("Plan" is last).
    xdotool mousemove $((MX + 139)) $((MY + 7)) click 1; sleep 0.5; xdotool key Up Up Return; sleep 2
    advice=$(xdotool search --sync --name "What next" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$advice")"
    AX=$X AY=$Y AW=$WIDTH AH=$HEIGHT
    eval "$2"
    sleep 2
    import -window root "$1"
    convert "$1" -crop "${AW}x${AH}+${AX}+${AY}" +repage "$1"
    kill $pid' "$prefix" "$prefix/shot.png" "$2"
  mv "$prefix/shot.png" "$1"
  echo "$1"
}
shoot docs/what-next.png ':'
# Damage: Fire.
shoot docs/what-next-side-effect.png 'xdotool mousemove $((AX + 110)) $((AY + 36)) click 1; sleep 0.5; xdotool key Down Down Down Down Down Return'
# Main window: Support (the Defender).
shoot docs/what-next-support.png 'xdotool mousemove $((MX + 858)) $((MY + 58)) click 1'
