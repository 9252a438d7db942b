# Sourced by play.sh and test.sh: installs the Debian packages the build needs,
# only when one of them is missing.

THROWLINE_PACKAGES=(
  cmake ninja-build g++ ccache
  libglm-dev nlohmann-json3-dev zlib1g-dev libfmt-dev libsqlite3-dev libssl-dev libboost-dev
  libsdl2-dev libsdl2-ttf-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
)

throwline_missing_packages() {
  local p status
  for p in "${THROWLINE_PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
      echo "$p"
    fi
  done
}

throwline_install_packages() {
  local missing
  mapfile -t missing < <(throwline_missing_packages)
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "installing: ${missing[*]}" >&2
  local sudo=()
  if [[ "$(id -u)" != 0 ]]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# The compiler cache serves every tree and clone of this source: paths are taken
# relative to the source root and the build folder is not part of the key.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
