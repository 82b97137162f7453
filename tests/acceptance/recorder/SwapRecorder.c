/* Preloaded into the program: before each buffer swap of a GL window, appends to the file named
 * by TAV_SWAP_LOG a line "<drawable> <width>x<height> <picture>", where the picture counts the
 * pixels of every 8th column of every 8th row of the back buffer that are not black. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

enum { kStep = 8, kWidest = 8192 };

static long PicturePixels(int width, int height)
{
    static unsigned char row[4 * kWidest];
    long picture = 0;
    if (width > kWidest) width = kWidest;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int y = 0; y < height; y += kStep) {
        glReadPixels(0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
        for (int x = 0; x < width; x += kStep) {
            const unsigned char* pixel = row + 4 * x;
            picture += (pixel[0] | pixel[1] | pixel[2]) > 8;
        }
    }
    return picture;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static void (*swap)(Display*, GLXDrawable);
    if (swap == NULL) swap = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    const char* path = getenv("TAV_SWAP_LOG");
    FILE* log = path != NULL ? fopen(path, "a") : NULL;
    if (log != NULL) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        fprintf(log, "%lu %dx%d %ld\n", (unsigned long)drawable, viewport[2], viewport[3],
                PicturePixels(viewport[2], viewport[3]));
        fclose(log);
    }
    swap(display, drawable);
}
