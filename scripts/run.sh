#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Only the program and the files it keeps beside itself: the tests and benchmarks are the test script's.
"$here/scripts/setup.sh" verizad
# Printing, joining and PDF need LibreOffice; only the program needs it, not the build or the tests.
# The windowed Writer, not the -nogui build, so that a template can be opened for editing;
# its Russian language pack, so that it speaks the program's language.
office=(libreoffice-writer libreoffice-l10n-ru python3-uno)
missing=()
for p in "${office[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    echo "LibreOffice could not be installed: printing, joining and PDF will say so."
fi
build="${TRV_BUILD_DIR:-$here/build}"
# Without a display (a bare server), show the window on a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$build/verizad" "$@"
fi
exec "$build/verizad" "$@"
