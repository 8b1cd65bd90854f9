#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
# Runs apt-get only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev
  librsvg2-bin desktop-file-utils appstream dpkg-dev file
  fonts-liberation fonts-dejavu-core
  libcsv-dev libxlsxwriter-dev poppler-utils zlib1g-dev
  qt6-translations-l10n libgdal-dev gdal-bin libdxflib-dev
  locales python3-ezdxf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run the programs and the file exports on a Brazilian system:
# the C library needs the pt_BR.UTF-8 locale, which a fresh system lacks.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  echo "Gerando a localidade pt_BR.UTF-8"
  $sudo localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
