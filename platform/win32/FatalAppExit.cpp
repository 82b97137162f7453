#include "win32/FatalAppExit.h"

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
    const std::string message = text != nullptr ? text : "";
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (Presenter()) {
        Presenter()(message);
    }
    std::_Exit(kFatalExitCode);
}
