// libFuzzer entry: every input is read as a workspace file.
#include "fuzz/WorkspaceFuzzInput.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept alive to the end: Qt's offscreen platform leaks its screen when the application goes,
    // which the exit-time leak check would report as a finding.
    static const auto* const app = new QApplication(*argc, *argv);
    static_cast<void>(app);
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadWorkspaceTwice(data, size);
    return 0;
}
