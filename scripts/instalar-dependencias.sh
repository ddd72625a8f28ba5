#!/usr/bin/env bash
# Installs what building, testing and running need on Debian 12 (run as root). The
# list is complete for a minimal root (debootstrap --variant=minbase): nothing is
# taken for granted beyond apt itself. Also makes the pt_BR.UTF-8 locale, which the
# number-text tests run under.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git ca-certificates
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl1-mesa-dev
  libgtest-dev libbenchmark-dev libboost-dev libxlsxwriter-dev
  zlib1g-dev  # libxlsxwriter's pkg-config file links -lz, but its -dev package does not bring it
  xvfb xauth fonts-liberation2 fonts-crosextra-carlito
  fonts-dejavu-core  # the window's font, as on a Debian desktop; without it the only sans is a monospace
  python3 python3-ezdxf time poppler-utils locales
  clang libfuzzer-14-dev libclang-rt-14-dev
  liblemon-dev libglpk-dev  # the haul plan's network simplex, and an LP oracle for its tests
  qt6-translations-l10n     # Qt's own dialogs in Brazilian Portuguese
  desktop-file-utils dpkg-dev file  # the package: desktop entry check, cpack's DEB generator
  help2man lintian appstream  # the package: manual pages from --help, Debian's checker, the AppStream check
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The locale is looked for under both spellings glibc lists it by.
if ! locale -a 2>/dev/null | grep -qiE '^pt_BR\.utf-?8$'; then
  if [ -f /etc/locale.gen ] && ! grep -qE '^pt_BR\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'pt_BR.UTF-8 UTF-8' >>/etc/locale.gen
  fi
  if command -v locale-gen >/dev/null; then
    locale-gen >/dev/null
  fi
  locale -a 2>/dev/null | grep -qiE '^pt_BR\.utf-?8$' || localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
