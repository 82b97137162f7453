#!/usr/bin/env bash
# Measures the time from the start of QM3761 on a workspace to its first painted main window on
# Xvfb. Qt's own painting log, stamped with the monotonic clock, marks the end of the first pass
# that paints the main window after it is exposed; the start is taken on the same clock just
# before the program is started.
# Usage: tools/first-paint.sh [viewer] [workspace] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tools
viewer=${1:-build/release/bin/QM3761}
workspace=${2:-build/release/samples/sample.kvd}
runs=${3:-5}

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$viewer" "$workspace" "$runs" <<'PY'
import os, subprocess, sys, tempfile, time

viewer, workspace, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp(),
           QT_LOGGING_RULES="qt.widgets.painting=true",
           QT_MESSAGE_PATTERN="%{time boot} %{message}")

def first_paint_end(stream):
    """Seconds on the monotonic clock at which the first paint pass of the main window ended."""
    syncing_main_window = painting = False
    for raw in stream:
        stamp, _, message = raw.decode(errors="replace").strip().partition(" ")
        if painting:
            if not message.startswith("Drawing"):
                return float(stamp)
        elif message.startswith("Syncing QRegion"):
            syncing_main_window = "QMainWindow" in message
        else:
            painting = syncing_main_window and message.startswith("Painting and flushing dirty top level")
    return None

for run in range(1, runs + 1):
    start = time.monotonic()
    viewer_process = subprocess.Popen([viewer, workspace], env=env, stderr=subprocess.PIPE)
    end = first_paint_end(viewer_process.stderr)
    viewer_process.kill()
    viewer_process.wait()
    if end is None:
        sys.exit("the viewer ended before painting its main window")
    print(f"run {run}: {(end - start) * 1000:.0f} ms to the first painted main window")
PY
