"""A QM3761 run on the X display of the environment (an Xvfb of the calling script), driven by key
presses through the XTEST extension and watched through /proc: its CPU time, anonymous memory and
thread wake-ups."""

import ctypes
import glob
import os
import subprocess
import tempfile
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_window = ctypes.c_ulong
_int = ctypes.c_int
_x11.XQueryPointer.argtypes = [ctypes.c_void_p, _window, ctypes.POINTER(_window), ctypes.POINTER(_window),
                               ctypes.POINTER(_int), ctypes.POINTER(_int), ctypes.POINTER(_int),
                               ctypes.POINTER(_int), ctypes.POINTER(ctypes.c_uint)]
_x11.XSetInputFocus.argtypes = [ctypes.c_void_p, _window, _int, ctypes.c_ulong]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]


class Viewer:
    def __init__(self, program, workspace):
        self.display = _x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("no X display")
        env = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp(), HOME=tempfile.mkdtemp())
        self.process = subprocess.Popen([program, workspace], env=env, stderr=subprocess.DEVNULL)
        # Without a window manager the keys go to the window under the pointer: the main window's.
        _xtst.XTestFakeMotionEvent(self.display, -1, 640, 480, 0)
        _x11.XFlush(self.display)

    def close(self):
        self.process.kill()
        self.process.wait()

    def _focus_window_under_pointer(self):
        """Without a window manager nothing gives a window the focus: the top-level window under
        the pointer (the main window) takes it, as a click would give it."""
        root, child = _window(), _window()
        x, y, wx, wy, mask = _int(), _int(), _int(), _int(), ctypes.c_uint()
        _x11.XQueryPointer(self.display, _x11.XDefaultRootWindow(self.display), ctypes.byref(root),
                           ctypes.byref(child), ctypes.byref(x), ctypes.byref(y), ctypes.byref(wx), ctypes.byref(wy),
                           ctypes.byref(mask))
        if child.value:
            _x11.XSetInputFocus(self.display, child.value, 2, 0)

    def press(self, *chord):
        """Presses the keys of a chord in order (X keysym names) and lets them go in reverse."""
        self._focus_window_under_pointer()
        codes = [_x11.XKeysymToKeycode(self.display, _x11.XStringToKeysym(key.encode())) for key in chord]
        for code in codes:
            _xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        for code in reversed(codes):
            _xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        _x11.XFlush(self.display)

    def _alive(self):
        if self.process.poll() is not None:
            raise SystemExit(f"the viewer ended with status {self.process.returncode}")

    def cpu_seconds(self):
        self._alive()
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def status_kb(self, field, pid=None, task=None):
        path = f"/proc/{pid or self.process.pid}" + (f"/task/{task}" if task else "") + "/status"
        with open(path) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def anonymous_mb(self):
        self._alive()
        return self.status_kb("RssAnon") / 1024

    def wakeups(self):
        """Context switches of every thread so far: each wait that ends is one wake-up."""
        self._alive()
        total = 0
        for task in glob.glob(f"/proc/{self.process.pid}/task/*"):
            try:
                tid = os.path.basename(task)
                total += self.status_kb("voluntary_ctxt_switches", task=tid)
                total += self.status_kb("nonvoluntary_ctxt_switches", task=tid)
            except FileNotFoundError:
                pass
        return total

    def settle(self, quiet_seconds=2.0, limit_seconds=120.0, busy_share=0.05):
        """Waits until the program has used less than busy_share of a CPU for quiet_seconds."""
        deadline = time.monotonic() + limit_seconds
        step = 0.25
        still_since, cpu = time.monotonic(), self.cpu_seconds()
        while time.monotonic() < deadline:
            time.sleep(step)
            before, cpu = cpu, self.cpu_seconds()
            if cpu - before > busy_share * step:
                still_since = time.monotonic()
            elif time.monotonic() - still_since >= quiet_seconds:
                return
        raise SystemExit(f"the viewer did not settle in {limit_seconds:.0f} s")
