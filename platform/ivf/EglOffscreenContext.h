#pragma once

// Makes the scene graph library create its offscreen GL contexts through EGL (surfaceless, with a
// pbuffer) instead of its own GLX path, which fails on virtual X servers. Must run before the
// first offscreen render of the process; later calls do nothing.
void InstallEglOffscreenContexts();
