#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is available,
# headless otherwise. Extra arguments go to the game (see README.md).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
source "$root/scripts/setup.sh"
throwline_install_packages

gen=(-G Ninja)
if [[ -f build/CMakeCache.txt ]]; then
  gen=()
fi
cmake -S "$root" -B build "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHROWLINE_SANITIZE=OFF >/dev/null
cmake --build build -j "$(nproc)" --target throwline

mode=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "no display found: running headless" >&2
  mode=(--headless)
fi
exec "$root/build/app/throwline" "${mode[@]}" "$@"
