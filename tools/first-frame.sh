#!/usr/bin/env bash
# Measures a scene view's first whole frame and the program's peak memory on Xvfb: QM3761 opens a
# workspace whose only view is a maximised 3D Rectangular View at High resolution in contour mode
# (200 azimuth scans, made by make_sample). A small library preloaded into the program stamps every
# buffer swap of a GL window on the monotonic clock, with the program's CPU time so far and how
# many sampled pixels differ from the background, and stamps the program's CPU time when it first
# opens the workspace file; the first frame is the first swap that shows as much of the picture as
# the settled view does. The view has settled when its picture has not changed for a few seconds while the
# program did no work towards a next one; a run whose picture does not settle fails. The start is taken on the same clock just before the program is started; the peak
# memory is the program's high-water resident size (VmHWM) once the view has settled.
# Beside it, in the same X server: the CPU time a bare GL window takes to its first frame in a
# fresh process (loading the software GL driver, starting its threads, compiling its shaders), a
# floor every first frame of a process pays; and, given a bench bin folder, the scene benchmark's
# build and render of the same scene, with the ratios of the medians.
# Usage: tools/first-frame.sh [bin folder] [runs] [bench bin folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tools
bin=${1:-build/release/bin}
runs=${2:-5}
bench=${3:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make_sample" --contour-surface "$work/contour-surface.kvd"

cat >"$work/swapstamp.c" <<'C'
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* The program's CPU time when it first opens the document named in SWAPSTAMP_DOCUMENT. */
static void StampDocumentOpen(const char* path)
{
    static int stamped;
    const char* document = getenv("SWAPSTAMP_DOCUMENT");
    if (stamped || document == NULL || path == NULL || strcmp(path, document) != 0) return;
    stamped = 1;
    struct timespec cpu;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    fprintf(stderr, "openstamp %ld.%09ld\n", (long)cpu.tv_sec, cpu.tv_nsec);
}

static int OpenStamped(const char* name, const char* path, int flags, va_list args)
{
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, name);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
    StampDocumentOpen(path);
    return real(path, flags, mode);
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int descriptor = OpenStamped("open", path, flags, args);
    va_end(args);
    return descriptor;
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int descriptor = OpenStamped("open64", path, flags, args);
    va_end(args);
    return descriptor;
}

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
    struct timespec now, cpu;
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    fprintf(stderr, "swapstamp %ld.%09ld %lu %dx%d %ld %ld.%09ld\n", (long)now.tv_sec, now.tv_nsec,
            (unsigned long)drawable, viewport[2], viewport[3], picture, (long)cpu.tv_sec, cpu.tv_nsec);
    swap(display, drawable);
}
C
cc -O2 -shared -fPIC -o "$work/swapstamp.so" "$work/swapstamp.c" -ldl -lGL

cat >"$work/bare-gl-frame.c" <<'C'
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>

static double CpuSeconds(void)
{
    struct timespec cpu;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec + cpu.tv_nsec * 1e-9;
}

/* A window of the maximised view's size, a lit triangle in it, shown once: prints the CPU ms. */
int main(void)
{
    const double start = CpuSeconds();
    Display* display = XOpenDisplay(NULL);
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = display != NULL ? glXChooseVisual(display, DefaultScreen(display), attributes) : NULL;
    if (visual == NULL) return 1;
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes window = {0};
    window.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    window.event_mask = StructureNotifyMask;
    const Window drawable = XCreateWindow(display, root, 0, 0, 1280, 884, 0, visual->depth, InputOutput,
                                          visual->visual, CWColormap | CWEventMask, &window);
    XMapWindow(display, drawable);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) break;
    }
    GLXContext context = glXCreateContext(display, visual, NULL, True);
    glXMakeCurrent(display, drawable, context);
    glViewport(0, 0, 1280, 884);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    glColor3f(1, 0, 0);
    glVertex2f(-1, -1);
    glColor3f(0, 1, 0);
    glVertex2f(1, -1);
    glColor3f(0, 0, 1);
    glVertex2f(0, 1);
    glEnd();
    glXSwapBuffers(display, drawable);
    glFinish();
    printf("%.1f\n", (CpuSeconds() - start) * 1000);
    return 0;
}
C
cc -O2 -o "$work/bare-gl-frame" "$work/bare-gl-frame.c" -lGL -lX11

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$bin/QM3761" "$work/contour-surface.kvd" "$runs" \
    "$work/swapstamp.so" "$work/bare-gl-frame" "$bench" <<'PY'
import json, os, statistics, subprocess, sys, tempfile, threading, time

viewer, workspace, runs, stamp, bare_gl, bench = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6]
quiet_seconds = 3.0
limit_seconds = 120.0
poll_seconds = 0.25
env = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp(), LD_PRELOAD=stamp, HOME=tempfile.mkdtemp(),
           SWAPSTAMP_DOCUMENT=workspace)

def read_swaps(stream, swaps, opened):
    for raw in stream:
        fields = raw.decode(errors="replace").split()
        if len(fields) == 6 and fields[0] == "swapstamp":
            swaps.append((float(fields[1]), fields[2], fields[3], int(fields[4]), float(fields[5])))
        elif len(fields) == 2 and fields[0] == "openstamp":
            opened.append(float(fields[1]))

def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

def settled_swap(run, program, swaps):
    """The last swap once its window, size and picture have stayed the same for quiet_seconds
    while the program either swapped that same picture again or did next to no work."""
    deadline = time.monotonic() + limit_seconds
    shown, still_since = None, time.monotonic()
    seen, cpu = 0, cpu_seconds(program.pid)
    while time.monotonic() < deadline:
        time.sleep(poll_seconds)
        if program.poll() is not None:
            sys.exit(f"run {run}: the viewer ended before its picture settled")
        before, cpu = cpu, cpu_seconds(program.pid)
        working = cpu - before > 0.1 * poll_seconds
        latest = swaps[-1][1:4] if swaps else None
        if latest != shown or (working and len(swaps) == seen):
            shown, still_since = latest, time.monotonic()
        seen = len(swaps)
        if shown is not None and time.monotonic() - still_since >= quiet_seconds:
            return swaps[-1]
    sys.exit(f"run {run}: the picture did not settle in {limit_seconds:.0f} s ({len(swaps)} swaps)")

from_open = []
for run in range(1, runs + 1):
    swaps, opened = [], []
    start = time.monotonic()
    program = subprocess.Popen([viewer, workspace], env=env, stderr=subprocess.PIPE)
    reader = threading.Thread(target=read_swaps, args=(program.stderr, swaps, opened), daemon=True)
    reader.start()
    _, window, size, settled, _ = settled_swap(run, program, swaps)
    peak = peak_memory_mb(program.pid)
    program.kill()
    program.wait()
    reader.join(timeout=2)
    if settled == 0:
        sys.exit(f"run {run}: the settled view shows no picture ({len(swaps)} swaps)")
    if not opened:
        sys.exit(f"run {run}: the viewer never opened {workspace}")
    first, cpu = next((t, c) for t, w, s, picture, c in swaps
                      if w == window and s == size and picture >= 0.98 * settled)
    from_open.append((cpu - opened[0]) * 1000)
    print(f"run {run}: {(first - start) * 1000:.0f} ms to the first whole frame ({size}, {len(swaps)} swaps), "
          f"{cpu * 1000:.0f} ms CPU from the start to it, {from_open[-1]:.0f} ms from the document's "
          f"open, peak memory {peak:.0f} MB")

floor = statistics.median(float(subprocess.run([bare_gl], check=True, capture_output=True, text=True).stdout)
                          for _ in range(runs))
opening = statistics.median(from_open)
print(f"median: {opening:.0f} ms CPU from the document's open to the first whole frame; a bare GL window's "
      f"first frame {floor:.0f} ms (the software GL start)")
if bench:
    report = json.loads(subprocess.run(
        [os.path.join(bench, "scene_build_benchmark"), "--benchmark_format=json",
         "--benchmark_filter=BuildSceneView/contour:1/resolution:2/scene:0/"],
        check=True, capture_output=True, text=True).stdout)
    built = next(b["cpu_time"] for b in report["benchmarks"] if b.get("aggregate_name") == "median")
    print(f"scene benchmark, build and render of the same scene: {built:.0f} ms CPU of all its threads; from the open "
          f"{opening / built:.2f}x, beyond the GL start {(opening - floor) / built:.2f}x")
PY
