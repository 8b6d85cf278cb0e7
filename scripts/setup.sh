#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config libicu-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-psql qt6-charts-dev qt6-image-formats-plugins libqt6svg6
  qt6-translations-l10n
  libcurl4-openssl-dev libssl-dev openssl libfreexl-dev zlib1g-dev libxml2-dev
  libgtest-dev libgmock-dev
  postgresql-15 postgresql-client-15
  fonts-liberation2 fonts-crosextra-carlito fonts-urw-base35 fonts-dejavu-core
  tango-icon-theme
  xdg-utils python3 python3-lxml python3-aiosmtpd poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Telepítendő csomagok: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
