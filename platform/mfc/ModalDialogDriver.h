#pragma once

#include "win32/ServiceSlot.h"

class CDialog;

// Stands in for the person in front of a modal dialog. While one is installed, DoModal hands it
// the live dialog after OnInitDialog instead of running the dialog's event loop; the driver sets
// texts and clicks as a user would. A dialog the driver leaves open ends as cancelled.
class ModalDialogDriver {
public:
    virtual ~ModalDialogDriver() = default;
    virtual void Drive(CDialog& dialog) = 0;
};

// Holds null when none is installed.
ServiceSlot<ModalDialogDriver>& ModalDialogDriverSlot();

class ScopedModalDialogDriver : public ScopedService<ModalDialogDriver> {
public:
    explicit ScopedModalDialogDriver(ModalDialogDriver& driver) : ScopedService(ModalDialogDriverSlot(), driver) {}
};
