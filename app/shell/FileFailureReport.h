#pragma once

#include "mfc/CException.h"

// The framework's own reports of a failed open, save or document creation: a box with the
// exclamation icon and the application's name as caption. An exception with a known cause gives
// the more precise text for it.
enum class FileFailure { open, save, createDocument };

void ReportFileFailure(FileFailure failure, const char* path, const CException* exception = nullptr);
