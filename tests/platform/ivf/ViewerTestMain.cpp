// Entry point of the viewer tests: a viewer needs a real display, so the application runs on X
// whenever a display is there (ctest sets the offscreen platform for every test).
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

// On X the desktop bus and the GL driver keep allocations to the end of the process, and the
// driver is unloaded before the leak check, so its leaks cannot be told apart by library name.
// Leaks of our own code are checked by the headless tests of the same code.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
