#!/usr/bin/env bash
# Peak resident memory of a short window run: the game autoplays for a while in a window on
# a private virtual display (Xvfb), then the kernel's high-water mark is printed.
#   scripts/window_peak_rss.sh [build dir, default build] [frames, default 1800]
# Extra settings go through the environment (THROWLINE_PRESENT=accelerated to compare).
set -euo pipefail
build=${1:-build}
frames=${2:-1800}
data=$(mktemp -d)
displayfd=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfd" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$data" "$displayfd"' EXIT
for _ in $(seq 50); do [[ -s $displayfd ]] && break; sleep 0.1; done
[[ -s $displayfd ]] || { echo "window_peak_rss: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n1 "$displayfd") SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$data/rss" \
    "$build/app/throwline" --autoplay --frames "$frames" --data-dir "$data/player" >/dev/null 2>&1
echo "peak resident memory: $(( $(cat "$data/rss") / 1024 )) MB ($(cat "$data/rss") kB) over $frames window frames"
