#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless. Scene-viewer tests need an X server: without a display, ctest runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset test
cmake --build --preset test -j"$(nproc)"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs="$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  exec ctest --preset test -j"$jobs"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test -j"$jobs"
