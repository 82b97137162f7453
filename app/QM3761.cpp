// The viewer program: its one application object and the framework's main.
#include "shell/BrimlowApp.h"

#include "resources/DialogTemplates.h"
#include "resources/FrameResources.h"
#include "resources/StringTable.h"

namespace {

CBrimlow32App theApp;

} // namespace

int main(int argc, char** argv)
{
    InstallStringTable();
    InstallFrameResources();
    InstallDialogTemplates();
    return AfxWinMain(argc, argv);
}
