#pragma once

#include "win32/ServiceSlot.h"

class CDialog;

// Stands in for the person in front of a modal dialog. While one is installed, DoModal hands it
// the live dialog after OnInitDialog; the driver sets texts and clicks as a user would. A driver
// that skips the loop acts at once, in place of the dialog's event loop, and a dialog it leaves
// open ends as cancelled. One that runs the loop acts from inside the dialog's real nested event
// loop, where posted messages and timers are delivered, and the dialog runs until it is ended.
class ModalDialogDriver {
public:
    virtual ~ModalDialogDriver() = default;
    virtual void Drive(CDialog& dialog) = 0;
    virtual bool RunsEventLoop() const { return false; }
};

// Holds null when none is installed.
ServiceSlot<ModalDialogDriver>& ModalDialogDriverSlot();

class ScopedModalDialogDriver : public ScopedService<ModalDialogDriver> {
public:
    explicit ScopedModalDialogDriver(ModalDialogDriver& driver) : ScopedService(ModalDialogDriverSlot(), driver) {}
};
