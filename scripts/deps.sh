#!/usr/bin/env bash
# Installs what the build, the tests and the headless start need, when missing
# (Debian 12). Quiet when everything is already there.
set -euo pipefail
# clang and its runtime libraries build the sanitizer run's fuzz targets (libFuzzer);
# lld links faster than the default linker. The Noto mono and URW faces are
# the other faces the layout and page checks run under a second time
# (tests/fontconfig/remapped.conf).
pkgs=(build-essential cmake ninja-build qt6-base-dev libgl1-mesa-dev libgtest-dev libgmock-dev
      libbenchmark-dev ccache xvfb xauth fonts-dejavu-core fonts-liberation2 desktop-file-utils
      clang libclang-rt-dev lld fonts-noto-mono fonts-urw-base35)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
