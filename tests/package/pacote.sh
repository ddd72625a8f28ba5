#!/usr/bin/env bash
# The Debian package, made with cpack from a built tree.
#
#   pacote.sh conteudo   BUILD_DIR   what the .deb holds and declares, read with dpkg-deb
#   pacote.sh instalacao BUILD_DIR   installs it with apt in a throwaway Debian 12 root
#                                    (opt-in: QUANT_TESTE_INSTALACAO=1, as root, with
#                                    debootstrap and the Debian mirror)
#
# Exit 77 is a skip, with its reason on the output.
set -euo pipefail
mode=$1
build=$(realpath "$2")
source_dir=${3:-}
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

fail() { echo "FALHOU: $*" >&2; exit 1; }
skip() { echo "PULADO: $*"; exit 77; }

make_package() {
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack não gerou o pacote"; }
  deb=$(ls "$work"/out/quantitativos_*.deb 2>/dev/null | head -1)
  [ -n "$deb" ] || fail "nenhum quantitativos_*.deb em $work/out"
}

if [ "$mode" = instalacao ]; then
  [ "${QUANT_TESTE_INSTALACAO:-}" = 1 ] || skip "defina QUANT_TESTE_INSTALACAO=1 para instalar o pacote numa raiz Debian 12"
  [ "$(id -u)" = 0 ] || skip "precisa de root (debootstrap e chroot)"
  command -v debootstrap >/dev/null || skip "debootstrap não está instalado"
  mirror=http://deb.debian.org/debian
  command -v curl >/dev/null && { curl -fsI --max-time 15 "$mirror/dists/bookworm/Release" >/dev/null ||
    skip "o espelho Debian $mirror não responde"; }
fi

make_package

if [ "$mode" = conteudo ]; then
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for f in ./usr/bin/quantitativos ./usr/bin/quantitativos-lote ./usr/share/applications/quantitativos.desktop \
           ./usr/share/icons/hicolor/scalable/apps/quantitativos.svg ./usr/share/mime/packages/quantitativos.xml; do
    grep -qxF "$f" <<<"$files" || fail "o pacote não traz $f"
  done
  if [ -n "$source_dir" ] && [ -d "$source_dir/docs/manual" ]; then
    grep -qi '^\./usr/share/.*manual' <<<"$files" || fail "o pacote não traz o manual do usuário"
  fi

  depends=$(dpkg-deb -f "$deb" Depends)
  for d in libqt6charts6 libqt6printsupport6 libqt6widgets6 libxlsxwriter fonts-liberation2 \
           fonts-crosextra-carlito fonts-dejavu-core qt6-translations-l10n; do
    grep -q "$d" <<<"$depends" || fail "Depends não declara $d: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = quantitativos ] || fail "nome do pacote"

  dpkg-deb -x "$deb" "$work/raiz"
  desktop-file-validate "$work/raiz/usr/share/applications/quantitativos.desktop" || fail "entrada de menu inválida"
  mime=$(grep '^MimeType=' "$work/raiz/usr/share/applications/quantitativos.desktop")
  xml="$work/raiz/usr/share/mime/packages/quantitativos.xml"
  for pair in alinhamento:alg quantitativos:rpr orcamento:cfo; do
    type=application/x-telmira-${pair%%:*}
    grep -q "$type;" <<<"$mime" || fail "a entrada de menu não abre $type"
    grep -A6 "type=\"$type\"" "$xml" | grep -q "pattern=\"\*\.${pair##*:}\"" || fail "$type sem o padrão *.${pair##*:}"
  done
  file "$work/raiz/usr/bin/quantitativos-lote" | grep -q ELF || fail "quantitativos-lote não é um executável"

  # What Debian asks of a package: its own checker finds no error and no warning.
  doc=$work/raiz/usr/share/doc/quantitativos
  [ -f "$doc/copyright" ] || fail "o pacote não traz usr/share/doc/quantitativos/copyright"
  version=$(dpkg-deb -f "$deb" Version)
  top=$(zcat "$doc/changelog.gz" | head -1)
  [[ $top == "quantitativos ($version) "* ]] || fail "o changelog não começa pela versão $version: $top"
  for program in quantitativos quantitativos-lote; do
    page=$work/raiz/usr/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "o pacote não traz a página de manual de $program"
    zcat "$page" | grep -qF -- '\-\-suite' || fail "a página de manual de $program não lista as opções"
  done
  command -v lintian >/dev/null || fail "lintian não está instalado (scripts/instalar-dependencias.sh)"
  lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1) || { echo "$lintian_out" >&2; fail "lintian reclama do pacote"; }
  grep -E '^[EW]: ' <<<"$lintian_out" && fail "lintian reclama do pacote"

  command -v appstreamcli >/dev/null || fail "appstreamcli não está instalado (scripts/instalar-dependencias.sh)"
  metainfo=$work/raiz/usr/share/metainfo/br.com.telmira.quantitativos.metainfo.xml
  [ -f "$metainfo" ] || fail "o pacote não traz a descrição AppStream"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "a descrição AppStream não tem a versão $version"
  appstreamcli validate --no-net --pedantic "$metainfo" >&2 || fail "appstreamcli recusa $(basename "$metainfo")"
  echo "pacote $(basename "$deb"): conteúdo, dependências, lintian e AppStream conferidos"
  exit 0
fi

# instalacao: a minimal bookworm root, the package installed with apt as a user would.
root=$work/raiz
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; skip "debootstrap não conseguiu montar a raiz (rede?)"; }
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
for m in proc sys dev; do
  mount --bind "/$m" "$root/$m" && mount --make-private "$root/$m"
  mounted+=("$root/$m")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c \
  "apt-get update -q && apt-get install -y -q --no-install-recommends ./tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log" >&2; fail "apt install do pacote falhou"; }
out=$(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen quantitativos-lote --help 2>&1) ||
  { echo "$out" >&2; fail "quantitativos-lote --help falhou na raiz limpa"; }
grep -q -- "--run" <<<"$out" || fail "a ajuda não lista as opções: $out"
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin sh -c 'command -v quantitativos' >/dev/null || fail "quantitativos fora do PATH"
echo "pacote $(basename "$deb") instalado numa raiz Debian 12 limpa; quantitativos-lote --help respondeu"
