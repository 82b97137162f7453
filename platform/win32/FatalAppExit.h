#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <functional>

// Shows the text (on stderr, and through the installed presenter) and ends the process at once:
// no destructors, no profile writing, and no allocation on the way, since running out of memory
// is one reason to come here.
[[noreturn]] TAV_WIN32_API void FatalAppExit(UINT action, const char* text);

// The exit code of a fatal exit.
constexpr int kFatalExitCode = 3;

// The GUI layer installs a presenter that shows the text in a message box before the exit.
using FatalMessagePresenter = std::function<void(const char* text)>;
TAV_WIN32_API void SetFatalMessagePresenter(FatalMessagePresenter presenter);
