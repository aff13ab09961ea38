#!/usr/bin/env bash
# Installs every Debian package that building and testing qv2023 needs.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev
  zlib1g-dev libssl-dev rapidjson-dev
  libfreeimage-dev libfreeimageplus-dev
  libqpdf-dev libexpat1-dev libxml2-dev libfreetype-dev libfontconfig-dev
  libpng-dev libjpeg-dev libtiff-dev fonts-dejavu-core
  qpdf poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
