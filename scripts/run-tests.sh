#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless; then builds the threaded tests with ThreadSanitizer and runs them, where a
# reported race fails its test. Scene-viewer tests need an X server: without a display, the main
# suite runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset test
cmake --build --preset test -j"$(nproc)"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# Here a missing Xvfb fails the acceptance cases, and a missing display or GL context the tests
# that need one, instead of skipping them.
export TAV_REQUIRE_XVFB=1
chmod 700 "$XDG_RUNTIME_DIR"
jobs="$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  ctest --preset test -j"$jobs"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test -j"$jobs"
fi

# The threaded tests draw on the offscreen platform only; the preset sets TSAN_OPTIONS.
cmake --preset tsan
cmake --build --preset tsan -j"$jobs"
ctest --preset tsan -j"$jobs"
