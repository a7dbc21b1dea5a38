#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the suite need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl1-mesa-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-freefont-ttf fonts-liberation fonts-liberation2
  libdxflib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-ezdxf python3-shapely
  xdg-utils poppler-utils
  xvfb openbox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
