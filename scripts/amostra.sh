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
# The calculations the batch runner knows, in the order of the tabs.
steps="nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,desenhar-bueiros,lombadas,desenhar-lombadas"
args=(sample/projeto/Estrada-Amostra.alg --suite sample/telmira --grids "$out" --pdf "$out")
# The budget prices every quantity: it joins once every calculator has its step.
lote=./build/src/batch/quantitativos-lote
knows_every_calculator() {
  local help
  help=$("$lote" --help) || return 1
  for s in abaulamento limpeza drenagem lombadas; do grep -qw "$s" <<<"$help" || return 1; done
}
if knows_every_calculator; then
  [[ ",$steps," == *",orcamento,"* ]] || steps="$steps,orcamento"
  args+=(--xlsx "$out/orcamento.xlsx")
fi
[ -n "$steps" ] && args+=(--run "$steps")
[ -f sample/projeto/Estrada-Amostra.dxf ] && args+=(--desenho sample/projeto/Estrada-Amostra.dxf --salvar-desenho "$out/Estrada-Amostra.dxf")
"$lote" "${args[@]}"
echo "Resultados gravados em $out/:"
ls "$out"
