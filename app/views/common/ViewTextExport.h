#pragma once

#include "win32/WinTypes.h"

#include <string>

// Whether an export path has an extension: the views append to no file whose path has no ".".
bool HasExportExtension(LPCTSTR path);

// Appends a view's bytes to the end of the export file the document has written; FALSE when the
// file cannot be opened, positioned or written (the export as a whole reports that, once).
BOOL AppendToExportFile(LPCTSTR path, const std::string& bytes);
