#!/usr/bin/env bash
# Builds and starts the program. Without a display (or before the window exists)
# it prints the results of the shipped default comparisons instead.
cd "$(dirname "$0")"
source tools/setup.sh
veltrane_install_packages
veltrane_build build >/dev/null
bin=build/bin
if [ -x "$bin/veltrane" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$bin/veltrane"
fi
if [ -x "$bin/veltrane" ]; then
  echo "No display found: printing the results of the default comparisons instead."
fi
if [ -f "$bin/I11 Default.cohset" ]; then
  exec "$bin/veltrane-cli" results --table "$bin/I11 Default.cohset" "$bin/I10 Default.cohset"
fi
for f in "$bin"/*.cohpwr; do
  [ -f "$f" ] && "$bin/veltrane-cli" power-file "$f"
done
[ -f "$f" ] || exec "$bin/veltrane-cli" --help
