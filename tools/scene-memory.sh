#!/usr/bin/env bash
# Measures the program (anonymous) memory the scene views add on Xvfb: QM3761 opens a 200-scan
# measurement shown in a Rectangular View; once it is settled, F4, F5 and F6 open a 3D Polar, a
# 3D Rectangular and a Topographic View at their default resolution. Further runs open one 3D
# Rectangular View (F5) and set it to Low, Medium or High resolution (Options > Resolution); the
# window limits allow no more 3D views beside the first three. Each step waits until the program
# has settled, and reports the growth of its resident anonymous memory (RssAnon) and the CPU time
# it took.
# With heaptrack and gdb at hand, each run is made once more under heaptrack and stopped at rest;
# the heap the views still hold is split into the GL driver's (allocated from within the driver:
# its binned scenes, buffers and compiled shaders) and ours (the program's and the scene graph's).
# heaptrack runs take about a minute each.
# Given several bin folders, each build is measured in turn in one run, the measurement made by
# the first folder's make_sample.
# Usage: tools/scene-memory.sh [bin folder ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tools
bins=("${@:-build/release/bin}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${bins[0]}/make_sample" --most-scans "$work/most-scans.kvd"

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$work" "${bins[@]}" <<'PY'
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, "tools")
from viewer_session import Viewer

work, bins = sys.argv[1], sys.argv[2:]
workspace = f"{work}/most-scans.kvd"
resolution = [("Alt_L", "o"), ("r",)]
runs = [
    ("3D Polar, 3D Rectangular and Topographic View, default resolution", [("F4",), ("F5",), ("F6",)]),
    ("one 3D Rectangular View at Low resolution", [("F5",)]),
    ("one 3D Rectangular View at Medium resolution", [("F5",)] + resolution + [("m",)]),
    ("one 3D Rectangular View at High resolution", [("F5",)] + resolution + [("h",)]),
]
HEAPTRACK_LIBRARY = "/usr/lib/heaptrack"
DRIVER_LIBRARY = re.compile(r"/(swrast_dri|kms_swrast_dri|libgallium|libLLVM|libGLX_mesa|libglapi)[^/]*$")


def open_views(viewer, chords):
    viewer.settle()
    for chord in chords:
        viewer.press(*chord)
        viewer.settle(quiet_seconds=1.0)


def measure(program, chords):
    viewer = Viewer(program, workspace)
    try:
        viewer.settle()
        memory, cpu = viewer.anonymous_mb(), viewer.cpu_seconds()
        open_views(viewer, chords)
        return viewer.anonymous_mb() - memory, viewer.cpu_seconds() - cpu
    finally:
        viewer.close()


def driver_ranges(pid):
    ranges = []
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) > 5 and DRIVER_LIBRARY.search(fields[5]):
                start, end = (int(part, 16) for part in fields[0].split("-"))
                ranges.append((start, end))
    return ranges


def from_driver(frame, ranges):
    if frame.startswith("llvm::") or frame.startswith("LLVM"):
        return True
    if not frame.startswith("0x"):
        return False
    address = int(frame.split()[0], 16)
    return any(start <= address < end for start, end in ranges)


def live_heap(program, chords):
    """The heap held at rest after the chords, in MB: (driver's, ours)."""
    record = f"{work}/heap"
    wrapper = f"{work}/heaptrack-QM3761"
    for leftover in (f"{record}.pipe", f"{record}.done"):
        if os.path.exists(leftover):
            os.remove(leftover)
    os.mkfifo(f"{record}.pipe")
    # heaptrack's own launcher keeps the program as its child; this one makes it the viewer's process.
    with open(wrapper, "w") as script:
        script.write(f"""#!/bin/sh
({HEAPTRACK_LIBRARY}/libexec/heaptrack_interpret < {record}.pipe | zstd -q -c > {record}.zst; touch {record}.done) &
LD_PRELOAD={HEAPTRACK_LIBRARY}/libheaptrack_preload.so DUMP_HEAPTRACK_OUTPUT={record}.pipe exec {os.path.abspath(program)} "$@"
""")
    os.chmod(wrapper, 0o755)
    viewer = Viewer(wrapper, workspace)
    try:
        open_views(viewer, chords)
        ranges = driver_ranges(viewer.process.pid)
        # Ended where it stands, without the close sequence: what is still allocated is what it held.
        subprocess.run(["gdb", "-p", str(viewer.process.pid), "-batch", "-ex", "call (void)exit(0)"],
                       capture_output=True)
        viewer.process.wait(timeout=120)
    finally:
        viewer.close()
    deadline = time.monotonic() + 120
    while not os.path.exists(f"{record}.done"):
        if time.monotonic() > deadline:
            raise SystemExit("heaptrack did not finish its record")
        time.sleep(0.25)
    subprocess.run(["heaptrack_print", "-f", f"{record}.zst", "-p", "0", "-a", "0", "-T", "0", "-l", "0",
                    "--disable-builtin-suppressions", "--flamegraph-cost-type", "leaked", "-F", f"{record}.stacks"],
                   capture_output=True, check=True)
    with open(f"{record}.stacks") as stacks:
        lines = stacks.read().splitlines()
    driver = ours = 0
    for line in lines:
        frames, _, cost = line.rpartition(" ")
        if not cost.isdigit():
            continue
        if any(from_driver(frame, ranges) for frame in frames.split(";")):
            driver += int(cost)
        else:
            ours += int(cost)
    for made in (f"{record}.zst", f"{record}.stacks", f"{record}.pipe", f"{record}.done"):
        os.remove(made)
    return driver / 2**20, ours / 2**20


profiling = all(shutil.which(tool) for tool in ("heaptrack_print", "gdb", "zstd")) and os.path.exists(
    f"{HEAPTRACK_LIBRARY}/libheaptrack_preload.so")
if not profiling:
    print("heaptrack, gdb or zstd is missing: the growth is not split")
for bin in bins:
    program = f"{bin}/QM3761"
    if profiling:
        base_driver, base_ours = live_heap(program, [])
    for name, chords in runs:
        growth, cpu = measure(program, chords)
        line = f"{bin}: {name}: +{growth:.1f} MB, {cpu:.2f} s CPU"
        if profiling:
            driver, ours = live_heap(program, chords)
            driver, ours = driver - base_driver, ours - base_ours
            line += f"; heap held at rest: the GL driver's +{driver:.1f} MB, ours +{ours:.1f} MB"
        print(line, flush=True)
PY
