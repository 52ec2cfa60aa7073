#!/usr/bin/env bash
# Builds the program and starts it. Without a display it runs on a virtual one
# (Xvfb) and saves a screenshot of the first window instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
prog="$build/bin/vimrocat"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$prog" "$@"
fi
shot="$build/vimrocat-screenshot.png"
echo "No display found: running the program on a virtual display (Xvfb)."
xvfb-run -a -s "-screen 0 1280x1024x24" "$prog" --screenshot "$shot" "$@"
echo "Screenshot of the first window saved to: $shot"
