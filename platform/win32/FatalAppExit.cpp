#include "win32/FatalAppExit.h"

#include "win32/WorkerThread.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
FatalMessagePresenter& Presenter()
{
    static FatalMessagePresenter presenter;
    return presenter;
}
} // namespace

void SetFatalMessagePresenter(FatalMessagePresenter presenter)
{
    Presenter() = std::move(presenter);
}

void FatalAppExit(UINT /*action*/, const char* text)
{
    // This path runs when memory has run out: nothing here may allocate.
    const char* message = text != nullptr ? text : "";
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    // A worker thread must not touch the GUI: it ends the process with the text on stderr only.
    if (Presenter() && !WorkerThread::IsWorkerThread()) {
        Presenter()(message);
    }
    std::_Exit(kFatalExitCode);
}
