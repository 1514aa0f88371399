#!/usr/bin/env bash
# Installs, with apt-get, whatever a fresh Debian machine lacks to build, test and run the kit,
# and any further Debian packages named as arguments (scripts/fuzz-reader.sh asks for clang's
# sanitizer runtime). clang parses each source on its own in scripts/check-each-file.py.
set -euo pipefail

PACKAGES=(
  cmake g++ make lld clang pkg-config ccache gzip
  juce-modules-source libboost-dev libboost-system-dev
  libgtest-dev libbenchmark-dev
  libflac-dev libvorbis-dev libogg-dev libcurl4-gnutls-dev libx11-dev libxtst-dev
  libfreetype-dev libasound2-dev
  xvfb xauth x11-utils procps python3 openbox
  fonts-dejavu-core fonts-wine fonts-open-sans fonts-noto-core fonts-inconsolata
  librsvg2-bin libxml2-utils
  poppler-utils sox
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Node.js and npm run the music theory oracle test; kept apart because the machine's own
# Node.js may come from outside Debian and then must not be replaced.
"$(dirname "$0")/setup-node.sh"
