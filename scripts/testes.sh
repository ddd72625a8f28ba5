#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test: the main build
# (engine, reports, desktop offscreen, batch runner), then the desktop, report and
# batch tests again under pt_BR.UTF-8, then the engine tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for
# a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
jobs=$(nproc)

log=$(mktemp)
trap 'rm -f "$log"' EXIT

bash scripts/compilar.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" --output-on-failure) | tee -a "$log"

# Again under the users' locale: Qt hands it to the C library, whose printf and strtod
# then write and read the decimal comma. The programs with a Qt application (desktop,
# reports, batch runner) must still write every file with the point.
if ! locale -a 2>/dev/null | grep -qiE '^pt_BR\.utf-?8$'; then
  echo "ERRO: a localidade pt_BR.UTF-8 não está instalada (scripts/instalar-dependencias.sh a gera)." >&2
  exit 1
fi
echo "== Testes do desktop, dos relatórios e do lote sob LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8" \
  "(separador decimal da biblioteca C: '$(LC_ALL=pt_BR.UTF-8 locale decimal_point)') =="
(cd build && LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest -L 'desktop|reports|batch' -j "$jobs" --output-on-failure) | tee -a "$log"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUANT_ENGINE_ONLY=ON -DQUANT_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j "$jobs" --output-on-failure) | tee -a "$log"

if [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  bash scripts/fuzz.sh 120
fi

# One closing line over every CTest run (pipefail has already stopped us on a failure).
read -r total failed < <(awk '/tests passed, [0-9]+ tests failed out of/ {
    for (i = 1; i <= NF; i++) { if ($i == "failed") f += $(i - 2); if ($i == "of") t += $(i + 1) } }
    END { print t + 0, f + 0 }' "$log")
skipped=$(grep -c '(Skipped)' "$log" || true)
echo "Resumo: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
