#!/usr/bin/env bash
# Measures a scene view's first whole frame and the program's peak memory on Xvfb: QM3761 opens a
# workspace whose only view is a maximised 3D Rectangular View at High resolution in contour mode
# (200 azimuth scans, made by make_sample). A small library preloaded into the program stamps every
# buffer swap of a GL window on the monotonic clock, with how many sampled pixels differ from the
# background; the first frame is the first swap that shows as much of the picture as the settled
# view does. The start is taken on the same clock just before the program is started; the peak
# memory is the program's high-water resident size (VmHWM) once the view has settled.
# Usage: tools/first-frame.sh [bin folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tools
bin=${1:-build/release/bin}
runs=${2:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make_sample" --contour-surface "$work/contour-surface.kvd"

cat >"$work/swapstamp.c" <<'C'
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* Every 8th pixel of every 8th row of the back buffer, before it is shown. */
static long SampledPicturePixels(int width, int height)
{
    static unsigned char row[4 * 8192];
    long picture = 0;
    if (width > 8192) width = 8192;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int y = 0; y < height; y += 8) {
        glReadPixels(0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
        for (int x = 0; x < width; x += 8) {
            const unsigned char* p = row + 4 * x;
            picture += (p[0] | p[1] | p[2]) > 8;
        }
    }
    return picture;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static void (*swap)(Display*, GLXDrawable);
    if (swap == NULL) swap = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const long picture = SampledPicturePixels(viewport[2], viewport[3]);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(stderr, "swapstamp %ld.%09ld %lu %dx%d %ld\n", (long)now.tv_sec, now.tv_nsec, (unsigned long)drawable,
            viewport[2], viewport[3], picture);
    swap(display, drawable);
}
C
cc -O2 -shared -fPIC -o "$work/swapstamp.so" "$work/swapstamp.c" -ldl -lGL

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$bin/QM3761" "$work/contour-surface.kvd" "$runs" \
    "$work/swapstamp.so" <<'PY'
import os, subprocess, sys, tempfile, threading, time

viewer, workspace, runs, stamp = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
settle_seconds = 6.0
env = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp(), LD_PRELOAD=stamp, HOME=tempfile.mkdtemp())

def read_swaps(stream, swaps):
    for raw in stream:
        fields = raw.decode(errors="replace").split()
        if len(fields) == 5 and fields[0] == "swapstamp":
            swaps.append((float(fields[1]), fields[2], fields[3], int(fields[4])))

def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")

for run in range(1, runs + 1):
    swaps = []
    start = time.monotonic()
    program = subprocess.Popen([viewer, workspace], env=env, stderr=subprocess.PIPE)
    reader = threading.Thread(target=read_swaps, args=(program.stderr, swaps), daemon=True)
    reader.start()
    time.sleep(settle_seconds)
    peak = peak_memory_mb(program.pid)
    program.kill()
    program.wait()
    reader.join(timeout=2)
    if not swaps:
        sys.exit("the viewer showed no GL frame")
    # The settled picture: the window and size of the last swap, and what it showed.
    _, window, size, settled = swaps[-1]
    if settled == 0:
        sys.exit(f"run {run}: the view showed no picture in {settle_seconds:.0f} s ({len(swaps)} swaps)")
    first = next(t for t, w, s, picture in swaps if w == window and s == size and picture >= 0.98 * settled)
    print(f"run {run}: {(first - start) * 1000:.0f} ms to the first whole frame ({size}, {len(swaps)} swaps), "
          f"peak memory {peak:.0f} MB")
PY
