// libFuzzer entry: every input is read as a workspace file.
#include "fuzz/WorkspaceFuzzInput.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadWorkspaceTwice(data, size);
    return 0;
}
