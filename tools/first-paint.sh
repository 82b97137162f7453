#!/usr/bin/env bash
# Measures the time from the start of QM3761 on a workspace to its main window shown on Xvfb,
# by polling the X server for the mapped window "Tessarine Viewer - <file>" every 5 ms.
# Usage: tools/first-paint.sh [viewer] [workspace] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
viewer=${1:-build/release/bin/QM3761}
workspace=${2:-build/release/samples/sample.kvd}
runs=${3:-5}

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  viewer=$1; workspace=$2; runs=$3
  export XDG_RUNTIME_DIR=$(mktemp -d)
  for run in $(seq "$runs"); do
    start=$(date +%s%N)
    "$viewer" "$workspace" & pid=$!
    until xwininfo -root -tree 2>/dev/null | grep -q "\"Tessarine Viewer - "; do
      if ! kill -0 "$pid" 2>/dev/null; then echo "the viewer ended before showing its window" >&2; exit 1; fi
      sleep 0.005
    done
    end=$(date +%s%N)
    echo "run $run: $(( (end - start) / 1000000 )) ms to the shown main window"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done' _ "$viewer" "$workspace" "$runs"
