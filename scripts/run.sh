#!/usr/bin/env bash
# Starts Azimara on the user's display, opening the sample data file when it
# exists. Usage: scripts/run.sh [build folder] [data file]
#
# Without a display (a server, a container) run it under a virtual one:
#   xvfb-run -a -s "-screen 0 1280x800x24" build/azimara
set -euo pipefail
BUILD=${1:-build}
SAMPLE=${2:-}
if [ ! -x "$BUILD/azimara" ]; then
  echo "The desktop program was not built; showing the command-line program instead." >&2
  exec "$BUILD/azimara-cli" --help
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. To run Azimara without one:" >&2
  echo "  xvfb-run -a -s \"-screen 0 1280x800x24\" $BUILD/azimara" >&2
  exit 1
fi
if [ -n "$SAMPLE" ] && [ -f "$SAMPLE" ]; then
  exec "$BUILD/azimara" "$SAMPLE"
fi
exec "$BUILD/azimara"
