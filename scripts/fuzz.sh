#!/usr/bin/env bash
# Runs every fuzz harness of a fuzz build: first over its kept crashing inputs
# (fuzz/regressions/<name>), then for SECONDS seconds on its corpus (seeded
# from fuzz/corpus/<name>; new inputs stay in the build folder); with SECONDS 0
# every seed is replayed once without mutation. New crashing
# inputs land in <build>/crashes/; copy them to fuzz/regressions/<name>.
set -u
build=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
for harness in "$build"/fuzz/fuzz_*; do
  [ -f "$harness" ] && [ -x "$harness" ] || continue  # not the build folders beside them
  name=$(basename "$harness" | sed 's/^fuzz_//')
  seeds="$root/fuzz/corpus/$name"
  kept="$root/fuzz/regressions/$name"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  flags=(-rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10)
  if compgen -G "$kept/*" >/dev/null; then
    echo "== $name: kept inputs"
    "$harness" "${flags[@]}" "$kept"/* >"$build/crashes/$name-regressions.log" 2>&1 ||
      { echo "FAILED (see $build/crashes/$name-regressions.log)"; status=1; }
  fi
  if [ "$seconds" -eq 0 ]; then
    # Replay only: every seed once, no mutation (a quick regression check).
    echo "== $name: seeds"
    "$harness" "${flags[@]}" -runs=0 "$seeds" >"$build/crashes/$name.log" 2>&1 ||
      { echo "FAILED (see $build/crashes/$name.log)"; status=1; }
    continue
  fi
  echo "== $name: ${seconds}s"
  "$harness" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "$seeds" \
    >"$build/crashes/$name.log" 2>&1 || { echo "FAILED (see $build/crashes/$name.log)"; status=1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/crashes/$name.log" | tr '\n' ' '
  echo
done
exit $status
