#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet when all are present.
set -euo pipefail
PKGS=(g++ cmake make pkg-config libgtest-dev libbenchmark-dev
      qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-tools-dev qt6-tools-dev-tools
      libgl-dev libsqlcipher-dev libssl-dev sqlcipher poppler-utils xvfb fonts-dejavu-core fonts-liberation ccache
      clang-format python3 clang-14 libclang-rt-14-dev locales
      qt6-qpa-plugins libqt6sql6-sqlite
      dpkg-dev file lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin)
missing=()
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# A decimal-comma locale: the tests check that no number follows the desktop's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating the locale de_DE.UTF-8"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
