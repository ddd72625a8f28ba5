#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the batch job on the bundled sample:
# the grids and the PDFs of the reports whose print check passes land in saida-amostra/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh
out=saida-amostra
rm -rf "$out"
mkdir -p "$out"
# Every calculation, in the order of the tabs, then the budget that prices them, its
# calculation memo and its physical-financial schedule.
steps="nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,desenhar-bueiros,lombadas,desenhar-lombadas,distribuicao,orcamento,memoria,cronograma"
lote=./build/src/batch/quantitativos-lote
args=(sample/projeto/Estrada-Amostra.alg --suite sample/telmira --run "$steps" --grids "$out" --pdf "$out"
      --xlsx "$out/orcamento.xlsx")
[ -f sample/projeto/Estrada-Amostra.dxf ] && args+=(--desenho sample/projeto/Estrada-Amostra.dxf --salvar-desenho "$out/Estrada-Amostra.dxf")
"$lote" "${args[@]}"
echo "Resultados gravados em $out/:"
ls "$out"
