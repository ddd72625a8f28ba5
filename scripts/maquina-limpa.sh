#!/usr/bin/env bash
# Developer check, not part of CI: does a fresh clone alone set itself up on a clean
# machine? Builds a minimal Debian 12 root with debootstrap (minbase, apt sources as on
# our machines), puts in it a clean clone of one revision of this repository with
# nothing beside it, and runs there, as root in a chroot, the README's two commands:
# `bash scripts/amostra.sh`, then `bash scripts/testes.sh`, timing each.
#
#   bash scripts/maquina-limpa.sh [-r REVISÃO] [PASTA]
#
# REVISÃO: commit or branch to clone (default HEAD). PASTA: where the root is built
# (default /var/tmp/quant-maquina-limpa); whatever is there is removed first. The logs
# of the two commands land in PASTA.log/. Needs root and the Debian mirror; takes a
# while (the whole toolchain is installed and everything is built twice).
set -euo pipefail

revision=HEAD
while getopts "r:" opt; do
  case $opt in
    r) revision=$OPTARG ;;
    *) echo "uso: $0 [-r REVISÃO] [PASTA]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
root=$(realpath -m "${1:-/var/tmp/quant-maquina-limpa}")
logs=$root.log
mirror=http://deb.debian.org/debian

[ "$(id -u)" = 0 ] || { echo "maquina-limpa: rode como root (debootstrap e chroot)." >&2; exit 2; }
repo=$(git -C "$(dirname "$0")/.." rev-parse --path-format=absolute --git-common-dir)
commit=$(git -C "$(dirname "$0")/.." rev-parse --verify "$revision^{commit}")

# Unmounts in reverse order whatever this script mounted in the root.
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
mount_in() {  # mount_in TARGET mount-arguments...
  local target=$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
  # Nothing mounted below it may reach the machine's own tree.
  mount --make-private "$target"
}

# A root left over from an earlier run may still have something mounted.
if [ -d "$root" ]; then
  for m in $(findmnt -rn -o TARGET | grep -F "$root/" | sort -r); do umount "$m" || umount -l "$m"; done
  rm -rf --one-file-system "$root"
fi
rm -rf "$logs"
mkdir -p "$root" "$logs"

command -v debootstrap >/dev/null || { apt-get update && apt-get install -y --no-install-recommends debootstrap; }

start=$(date +%s)
echo "maquina-limpa: debootstrap --variant=minbase bookworm em $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1
rm -f "$root/etc/apt/sources.list"
cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "maquina-limpa: raiz pronta em $(($(date +%s) - start)) s"

# The clone: only what the revision holds, no work tree or build beside it.
git clone --quiet --no-checkout --no-hardlinks "$repo" "$root/root/quantitativos"
git -C "$root/root/quantitativos" checkout --quiet --detach "$commit"
git -C "$root/root/quantitativos" remote remove origin
echo "maquina-limpa: clone de $commit em /root/quantitativos"

mount_in "$root/proc" -t proc proc
mount_in "$root/sys" -t sysfs sysfs
mount_in "$root/dev" --bind /dev
mount_in "$root/dev/pts" --bind /dev/pts
mount_in "$root/dev/shm" -t tmpfs tmpfs

# Runs one command in the root with a plain environment; prints and records its time.
times=()
run() {
  local name=$1 command=$2 t0 status=0
  t0=$(date +%s)
  echo "maquina-limpa: $command (registro em $logs/$name.log)"
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/quantitativos && $command" </dev/null >"$logs/$name.log" 2>&1 || status=$?
  local secs=$(($(date +%s) - t0))
  times+=("$command: $((secs / 60)) min $((secs % 60)) s, código $status")
  echo "maquina-limpa: ${times[-1]}"
  tail -5 "$logs/$name.log"
  return $status
}

result=0
run amostra "bash scripts/amostra.sh" || result=1
[ "$result" = 0 ] && { run testes "bash scripts/testes.sh" || result=1; }
echo "maquina-limpa: resumo ($commit)"
printf '  %s\n' "${times[@]}"
exit $result
