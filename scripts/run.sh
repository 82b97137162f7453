#!/usr/bin/env bash
# Installs what is missing, builds every deliverable optimised (with the sample measurement) and
# opens the viewer on the sample. Without a display the viewer runs under Xvfb just long enough to
# save a picture of its window, and the command says where the picture is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"

viewer=build/release/bin/QM3761
sample=build/release/samples/sample.kvd
if [ -n "${DISPLAY:-}" ]; then
  exec "$viewer" "$sample"
fi

shot=build/release/QM3761-screenshot.png
echo "No display: running the viewer under Xvfb to take a picture of its window."
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  export XDG_RUNTIME_DIR=$(mktemp -d)
  "$1" "$2" & pid=$!
  sleep 6
  import -window root "$3"
  kill "$pid"; wait "$pid" 2>/dev/null || true' _ "$viewer" "$sample" "$shot"
echo "The viewer's window, opened on $sample: $shot"
