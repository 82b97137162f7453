#!/usr/bin/env bash
# Measures what the program costs while it waits, on Xvfb: QM3761 opens a 200-scan measurement
# with a Rectangular View, and F12 and F3 to F9 open one window of every other kind (nothing
# collects in the viewer edition). Notes opens first: the caret of an active Notes window blinks,
# which is the toolkit's own two timer ticks a second. Once it has settled it is watched for a while: the wake-ups of
# all its threads (context switches) and its CPU time per second. The backup timer is off in the
# measurement's workspace. Given several bin folders, each build is measured in turn in one run.
# Usage: tools/idle.sh [seconds] [bin folder ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tools
seconds=${1:-10}
shift || true
bins=("${@:-build/release/bin}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${bins[0]}/make_sample" --most-scans "$work/most-scans.kvd"

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$work/most-scans.kvd" "$seconds" "${bins[@]}" <<'PY'
import sys, time
sys.path.insert(0, "tools")
from viewer_session import Viewer

workspace, seconds, bins = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
for bin in bins:
    viewer = Viewer(f"{bin}/QM3761", workspace)
    try:
        viewer.settle()
        for key in ("F12", "F3", "F4", "F5", "F6", "F7", "F8", "F9"):
            viewer.press(key)
            viewer.settle(quiet_seconds=1.0)
        viewer.settle(quiet_seconds=3.0)
        wakeups, cpu, start = viewer.wakeups(), viewer.cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - start
        print(f"{bin}: {(viewer.wakeups() - wakeups) / elapsed:.1f} wake-ups/s, "
              f"{(viewer.cpu_seconds() - cpu) / elapsed * 1000:.1f} ms CPU/s over {elapsed:.0f} s")
    finally:
        viewer.close()
PY
