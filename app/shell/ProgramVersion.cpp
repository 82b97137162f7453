/*
 * Walks both versions from the low byte up: file 0x0201 against program 0x0102 gives -1, because
 * 0x02 exceeds 0x01.
 */
#include "shell/ProgramVersion.h"

int CompareVersion(DWORD version, DWORD programVersion)
{
    if (version == programVersion) {
        return 0;
    }
    for (int shift = 0; shift < 24; shift += 8) {
        const DWORD fileByte = (version >> shift) & 0xFF;
        const DWORD programByte = (programVersion >> shift) & 0xFF;
        if (fileByte != programByte) {
            return programByte > fileByte ? -1 : 1;
        }
    }
    return 1;
}
