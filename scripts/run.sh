#!/usr/bin/env bash
# Starts Azimara on the bundled sample data. Until the desktop application is
# complete this shows what the command-line program does.
set -euo pipefail
BUILD=${1:-build}
"$BUILD/azimara-cli" --help
