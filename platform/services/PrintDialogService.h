#pragma once

#include "win32/ServiceSlot.h"

#include <cstdint>
#include <optional>

class QPrinter;

// What the user chose in the print dialog besides the printer itself.
struct PrintChoice {
    int copies;
    // Print the selection (the active window) rather than everything.
    bool selection;
};

// The print and print-setup dialogs on the application's printer. The Qt dialogs are the
// default; a test installs a scripted one with ScopedPrintDialogService.
class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // Lets the user choose the printer and its settings; nothing when cancelled. The printer is
    // left printing one copy per page, so the caller prints `copies` pages in its job (never
    // copies squared).
    virtual std::optional<PrintChoice> ShowPrintDialog(QPrinter& printer) = 0;
    // Page and printer settings kept for later print jobs; false when cancelled.
    virtual bool ShowPrintSetup(QPrinter& printer) = 0;
    // The error code of the last dialog that failed rather than being cancelled; 0 for none (the
    // Qt dialogs know no failure of their own).
    virtual std::uint32_t ExtendedError() const { return 0; }
};

ServiceSlot<PrintDialogService>& PrintDialogServiceSlot();

class ScopedPrintDialogService : public ScopedService<PrintDialogService> {
public:
    explicit ScopedPrintDialogService(PrintDialogService& service) : ScopedService(PrintDialogServiceSlot(), service) {}
};

inline PrintDialogService& PrintDialogs()
{
    return *PrintDialogServiceSlot().Get();
}
