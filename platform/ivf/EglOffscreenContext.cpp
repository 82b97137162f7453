/*
 * Supplies the scene graph library with four callbacks that make, bind, unbind and destroy an EGL
 * context with a pbuffer. InstallEglOffscreenContexts registers them once; the library then hands
 * the record from Create, as an opaque pointer, to the other three. MakeCurrent stores the
 * thread's current GLX context in that record and ReinstatePrevious binds it again, so the two
 * belong together as a pair on the same thread.
 */
#include "ivf/EglOffscreenContext.h"

#include <Inventor/C/glue/gl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glx.h>

#include <cstdio>
#include <mutex>

namespace {

// The zero bytes must stay the first member: the library's read at byte 64 counts from the start
// of the record and has to fall inside these 96.
struct EglOffscreenContext {
    // The library (4.0.0) reads an offscreen context handed to it as its own GLX record once GLX is
    // in use, and tests a flag at byte 64; these zero bytes make that read harmless.
    unsigned char glxRecordShadow[96] = {};
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    // Only one GL binding can be current per thread, so a current GLX context (a viewer's) is
    // released while we render and made current again after.
    Display* previousGlxDisplay = nullptr;
    GLXDrawable previousDraw = 0;
    GLXDrawable previousRead = 0;
    GLXContext previousGlxContext = nullptr;
};

EGLDisplay SurfacelessDisplay()
{
    // Set up once per process and shared by all the contexts. A failure is kept too, so later
    // calls do not try again.
    static const EGLDisplay display = [] {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay found = getPlatformDisplay != nullptr
                               ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                               : EGL_NO_DISPLAY;
        if (found != EGL_NO_DISPLAY && eglInitialize(found, nullptr, nullptr) != EGL_TRUE) {
            found = EGL_NO_DISPLAY;
        }
        return found;
    }();
    return display;
}

// Also takes a half-built record from Create, hence the separate test of each handle.
void Destroy(EglOffscreenContext* offscreen)
{
    if (offscreen->surface != EGL_NO_SURFACE) {
        eglDestroySurface(offscreen->display, offscreen->surface);
    }
    if (offscreen->context != EGL_NO_CONTEXT) {
        eglDestroyContext(offscreen->display, offscreen->context);
    }
    delete offscreen;
}

cc_glglue_offscreen_data Create(unsigned int width, unsigned int height)
{
    const EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        std::fprintf(stderr, "offscreen rendering: no EGL display\n");
        return nullptr;
    }
    // The sizes are minimums: a matching config has at least 8 bits for each colour channel and 24
    // of depth.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig can succeed without a match, so the count is tested too. The API is bound
    // before eglCreateContext, which by default would make an OpenGL ES context.
    if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount < 1 ||
        eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        return nullptr;
    }
    auto* offscreen = new EglOffscreenContext;
    offscreen->display = display;
    offscreen->context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, static_cast<EGLint>(width), EGL_HEIGHT, static_cast<EGLint>(height),
                                        EGL_NONE};
    offscreen->surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (offscreen->context == EGL_NO_CONTEXT || offscreen->surface == EGL_NO_SURFACE) {
        Destroy(offscreen);
        return nullptr;
    }
    return offscreen;
}

SbBool MakeCurrent(cc_glglue_offscreen_data data)
{
    auto* offscreen = static_cast<EglOffscreenContext*>(data);
    // Null here tells ReinstatePrevious that there is nothing to put back.
    offscreen->previousGlxContext = glXGetCurrentContext();
    if (offscreen->previousGlxContext != nullptr) {
        offscreen->previousGlxDisplay = glXGetCurrentDisplay();
        offscreen->previousDraw = glXGetCurrentDrawable();
        offscreen->previousRead = glXGetCurrentReadDrawable();
        glXMakeContextCurrent(offscreen->previousGlxDisplay, None, None, nullptr);
    }
    // The bound API is per-thread state, so it is set again in case this thread is not the one
    // that ran Create.
    eglBindAPI(EGL_OPENGL_API);
    return eglMakeCurrent(offscreen->display, offscreen->surface, offscreen->surface, offscreen->context) == EGL_TRUE;
}

void ReinstatePrevious(cc_glglue_offscreen_data data)
{
    auto* offscreen = static_cast<EglOffscreenContext*>(data);
    eglMakeCurrent(offscreen->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (offscreen->previousGlxContext != nullptr) {
        glXMakeContextCurrent(offscreen->previousGlxDisplay, offscreen->previousDraw, offscreen->previousRead,
                              offscreen->previousGlxContext);
        // Cleared so that a second call does not bind a context that may be gone by then.
        offscreen->previousGlxContext = nullptr;
    }
}

void Destruct(cc_glglue_offscreen_data data)
{
    Destroy(static_cast<EglOffscreenContext*>(data));
}

}  // namespace

void InstallEglOffscreenContexts()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        // Static storage keeps the table valid after the lambda returns.
        static cc_glglue_offscreen_cb_functions callbacks{Create, MakeCurrent, ReinstatePrevious, Destruct};
        cc_glglue_context_set_offscreen_cb_functions(&callbacks);
    });
}
