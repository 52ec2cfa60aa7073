#!/usr/bin/env bash
# Builds the program and its data folder only (no tests, no benchmarks) and
# starts it. Without a display it runs on a virtual one (Xvfb) and saves a
# screenshot of the start menu after "Read First" instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" --target vimrocat
build="${BUILD_DIR:-$root/build}"
prog="$build/bin/vimrocat"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$prog" "$@"
fi
shot="$build/vimrocat-screenshot.png"
echo "No display found: running the program on a virtual display (Xvfb)."
xvfb-run -a -s "-screen 0 1280x1024x24" "$prog" --screenshot "$shot" "$@"
echo "Screenshot of the start menu saved to: $shot"
