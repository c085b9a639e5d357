#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
build="${TRV_BUILD_DIR:-$here/build}"
# Without a display (a bare server), show the window on a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$build/verizad" "$@"
fi
exec "$build/verizad" "$@"
