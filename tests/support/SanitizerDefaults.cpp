// Leaks inside the system's GUI and font libraries are theirs, not ours: they keep process-wide
// singletons alive until exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n"
           "leak:libQt5Gui.so\n"
           "leak:libQt5Widgets.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libqxcb.so\n"
           "leak:libfontconfig.so\n"
           "leak:libCoin.so\n"
           "leak:libSoQt.so\n";
}
