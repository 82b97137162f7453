#!/usr/bin/env bash
# Measures the program (anonymous) memory the scene views add on Xvfb: QM3761 opens a 200-scan
# measurement shown in a Rectangular View; once it is settled, F4, F5 and F6 open a 3D Polar, a
# 3D Rectangular and a Topographic View at their default resolution. A second run opens one 3D
# Rectangular View (F5) and sets it to High resolution (Options > Resolution > High); the window
# limits allow no more 3D views beside the first three. Each step waits until the program has
# settled, and reports the growth of its resident anonymous memory (RssAnon) and the CPU time it
# took. Given several bin folders, each build is measured in turn in one run, the measurement
# made by the first folder's make_sample.
# Usage: tools/scene-memory.sh [bin folder ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tools
bins=("${@:-build/release/bin}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${bins[0]}/make_sample" --most-scans "$work/most-scans.kvd"

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$work/most-scans.kvd" "${bins[@]}" <<'PY'
import sys
sys.path.insert(0, "tools")
from viewer_session import Viewer

workspace, bins = sys.argv[1], sys.argv[2:]
runs = [
    ("3D Polar, 3D Rectangular and Topographic View, default resolution", [("F4",), ("F5",), ("F6",)]),
    ("one 3D Rectangular View at High resolution", [("F5",), ("Alt_L", "o"), ("r",), ("h",)]),
]
for bin in bins:
    for name, chords in runs:
        viewer = Viewer(f"{bin}/QM3761", workspace)
        try:
            viewer.settle()
            memory, cpu = viewer.anonymous_mb(), viewer.cpu_seconds()
            for chord in chords:
                viewer.press(*chord)
                viewer.settle(quiet_seconds=1.0)
            print(f"{bin}: {name}: +{viewer.anonymous_mb() - memory:.1f} MB over {memory:.1f} MB, "
                  f"{viewer.cpu_seconds() - cpu:.2f} s CPU")
        finally:
            viewer.close()
PY
