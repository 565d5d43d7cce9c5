#!/usr/bin/env bash
# Installs, with apt-get, whatever the build needs and is not there yet. Quiet when all is present.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config clang-format
    clang libclang-rt-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev nettle-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
    python3 python3-pil librsvg2-bin kdegames-card-data-kf5 fonts-comfortaa
    desktop-file-utils
    xvfb
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
