#pragma once

class CDialog;

// Stands in for the person in front of a modal dialog. While one is installed, DoModal hands it
// the live dialog after OnInitDialog instead of running the dialog's event loop; the driver sets
// texts and clicks as a user would. A dialog the driver leaves open ends as cancelled.
class ModalDialogDriver {
public:
    virtual ~ModalDialogDriver() = default;
    virtual void Drive(CDialog& dialog) = 0;
};

// Null when none is installed.
ModalDialogDriver* CurrentModalDialogDriver();

class ScopedModalDialogDriver {
public:
    explicit ScopedModalDialogDriver(ModalDialogDriver& driver);
    ~ScopedModalDialogDriver();
    ScopedModalDialogDriver(const ScopedModalDialogDriver&) = delete;
    ScopedModalDialogDriver& operator=(const ScopedModalDialogDriver&) = delete;

private:
    ModalDialogDriver* previous_;
};
