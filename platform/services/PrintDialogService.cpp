/*
 * Runs Qt's print and page-setup dialogs directly on the caller's printer, so accepted settings
 * stay in that object for later jobs. Only the copy count and the selection choice are handed back
 * separately.
 */
#include "services/PrintDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtPrintDialogService final : public PrintDialogService {
public:
    std::optional<PrintChoice> ShowPrintDialog(QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        // The count must be read before the reset below: for 3 copies the caller gets 3 while the
        // printer goes back to 1, and the job itself repeats the pages.
        const PrintChoice choice{printer.copyCount(), dialog.printRange() == QAbstractPrintDialog::Selection};
        printer.setCopyCount(1);
        return choice;
    }

    bool ShowPrintSetup(QPrinter& printer) override
    {
        QPageSetupDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialogService qtService;

} // namespace

ServiceSlot<PrintDialogService>& PrintDialogServiceSlot()
{
    static ServiceSlot<PrintDialogService> slot(&qtService);
    return slot;
}
