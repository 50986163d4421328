#!/usr/bin/env bash
# Starts Azimara on the bundled sample data. Until the desktop application is
# complete this shows what the command-line program does with the sample file.
set -euo pipefail
BUILD=${1:-build}
SAMPLE=${2:-SampData/Bearings.azi}
"$BUILD/azimara-cli" info "$SAMPLE"
echo
"$BUILD/azimara-cli" dump "$SAMPLE"
