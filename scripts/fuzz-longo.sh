#!/usr/bin/env bash
# Long fuzzing of every reader, outside CI: each fuzz target runs for MINUTES minutes
# (default 10), memory capped by libFuzzer itself (-rss_limit_mb, -malloc_limit_mb),
# a slow input reported as a finding (-timeout). LANES targets run side by side
# (default 1). Run it at low priority on a shared machine:
#
#     nice -n 19 bash scripts/fuzz-longo.sh [MINUTES] [LANES] [TARGET...]
#
# TARGET: fuzz targets to run (e.g. DxfReaderFuzz); every one when none is given.
# Logs, findings and corpora stay in build-fuzz/ (the corpora are those of
# scripts/fuzz.sh, which CI runs as it is); the last lines give the runs of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
lanes=${2:-1}
names=("${@:3}")
source scripts/fuzz-alvos.sh

run_one() {
  local name=$1
  local corpus=build-fuzz/corpus-$name findings=build-fuzz/achados-$name log=build-fuzz/fuzz-longo-$name.log
  mkdir -p "$corpus" "$findings"
  local seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  # The status of a finding is kept in the log; the summary reads it from there.
  ./build-fuzz/fuzz/"$name" -max_total_time=$((minutes * 60)) -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -timeout=30 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1 || true
}

running=0
for name in "${names[@]}"; do
  echo "fuzz-longo: $name por ${minutes} min"
  run_one "$name" &
  running=$((running + 1))
  if ((running >= lanes)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for name in "${names[@]}"; do
  log=build-fuzz/fuzz-longo-$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(ls build-fuzz/achados-"$name" 2>/dev/null | wc -l)
  echo "$name: ${runs:-?} execuções (${secs:-?} por segundo), achados: $found"
  if grep -q "ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error:" "$log" || ((found > 0)); then status=1; fi
done
exit $status
