/*
 * Passes text to stderr, reading the switch once per process and flushing each write.
 */
#include "win32/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

void OutputDebugString(const char* text)
{
    static const bool enabled = std::getenv("TAV_DEBUG_OUTPUT") != nullptr;
    if (enabled && text != nullptr) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}
