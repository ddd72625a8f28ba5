#!/usr/bin/env bash
# Builds the Debian package into build/: quantitativos_<versão>_<arquitetura>.deb.
# Install it with `apt install ./build/quantitativos_*.deb`, which brings in what it
# depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quantitativos quantitativos-lote
(cd build && cpack -G DEB -B "$PWD" >/dev/null)
ls -1 build/quantitativos_*.deb
