#pragma once

#include "win32/WinTypes.h"

#include <string>

class CTavView;

// Whether an export path has an extension: the views append to no file whose path has no ".".
bool HasExportExtension(LPCTSTR path);

// Appends a view's bytes to the end of the export file the document has written. A file that
// cannot be opened, positioned or written shows "Could not save file" through the view and
// answers FALSE.
BOOL AppendToExportFile(CTavView& view, LPCTSTR path, const std::string& bytes);
