#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them within a total time in seconds
# (default 120), shared equally among the targets but at least 20 seconds each, so
# that adding a target does not lengthen the run much.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-120}
names=()
source scripts/fuzz-alvos.sh
secs=$((total / ${#names[@]}))
((secs < 20)) && secs=20
for name in "${names[@]}"; do
  corpus=build-fuzz/corpus-$name
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  echo "fuzz: $name por ${secs}s"
  ./build-fuzz/fuzz/"$name" -max_total_time="$secs" -rss_limit_mb=2048 "$corpus" "${seeds[@]}" 2>&1 | tail -3
done
