#!/usr/bin/env bash
# The pictures of the user guide (docs/manual/img/), taken from the program's own
# windows on the sample project under a virtual display of 1366 x 768. Run it again
# after changing a tab, and look at the pictures before committing them.
#
#     bash scripts/capturas-manual.sh [AJUDA.png [PAGINA.html]]
#
# With AJUDA.png the help window, as F1 opens it (or at PAGINA.html), is saved there
# too, for looking at the guide as the program shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || bash scripts/compilar.sh
cmake --build build --target capturas-manual
# The windows show the sample as the repository has it: a quantity report file left
# beside it by an earlier run would bring back results before the first picture.
alg=sample/projeto/Estrada-Amostra.alg
if [ -e "${alg%.alg}.rpr" ]; then
    echo "Remova ${alg%.alg}.rpr antes: as capturas partem do projeto sem resultados." >&2
    exit 1
fi
# Nothing is saved: the pictures are the only thing written.
xvfb-run -a -s '-screen 0 1366x768x24' \
    ./build/tools/manual/capturas-manual docs/manual/img "$alg" sample/telmira sample/projeto/Estrada-Amostra.dxf "$@"
