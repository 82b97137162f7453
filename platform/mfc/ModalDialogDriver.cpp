#include "mfc/ModalDialogDriver.h"

namespace {
ModalDialogDriver* installed = nullptr;
} // namespace

ModalDialogDriver* CurrentModalDialogDriver()
{
    return installed;
}

ScopedModalDialogDriver::ScopedModalDialogDriver(ModalDialogDriver& driver) : previous_(installed)
{
    installed = &driver;
}

ScopedModalDialogDriver::~ScopedModalDialogDriver()
{
    installed = previous_;
}
