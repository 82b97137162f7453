#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <functional>
#include <string>

// Shows the text (through the installed presenter, else on stderr) and ends the process at once:
// no destructors, no profile writing.
[[noreturn]] TAV_WIN32_API void FatalAppExit(UINT action, const char* text);

// The exit code of a fatal exit.
constexpr int kFatalExitCode = 3;

// The GUI layer installs a presenter that shows the text in a message box before the exit.
using FatalMessagePresenter = std::function<void(const std::string& text)>;
TAV_WIN32_API void SetFatalMessagePresenter(FatalMessagePresenter presenter);
