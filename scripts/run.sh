#!/usr/bin/env bash
# Starts Azimara on the bundled sample data file (or the data file or desktop
# given). Without a display it says how to run it on a virtual one and shows
# what the command-line program reads from the file instead.
# Usage: scripts/run.sh [build folder] [data file or desktop]
set -euo pipefail
BUILD=${1:-build}
SAMPLE=${2:-SampData/Bearings.azi}
if [ -x "$BUILD/azimara" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  if [ -f "$SAMPLE" ]; then
    exec "$BUILD/azimara" "$SAMPLE"
  fi
  exec "$BUILD/azimara"
fi
echo "No display found. To run Azimara without one:" >&2
echo "  xvfb-run -a -s \"-screen 0 1280x800x24\" $BUILD/azimara $SAMPLE" >&2
echo >&2
"$BUILD/azimara-cli" info "$SAMPLE"
echo
"$BUILD/azimara-cli" dump "$SAMPLE"
