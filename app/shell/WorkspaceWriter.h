#pragma once

#include "win32/WinTypes.h"

class WorkspaceFrame;

// Writes the active document with the frame placement and all its views. The file is written
// beside its target and takes the target's place only when complete, so a failed save leaves the
// file that was there as it was, and the document stays open.
BOOL SaveWorkspace(WorkspaceFrame& frame, const char* path);

// The document's text table followed by the text of each of its views, in view order.
BOOL ExportAllAscii(WorkspaceFrame& frame, const char* path);
