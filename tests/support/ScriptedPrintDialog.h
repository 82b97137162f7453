#pragma once

#include "services/PrintDialogService.h"

#include <QPrinter>
#include <QString>
#include <optional>
#include <string>

// Answers the print dialogs from a script while installed: `choice` (nothing = Cancel) and, for
// an accepted print dialog, a PDF printer writing to `pdfPath` when one is given.
class ScriptedPrintDialog final : public PrintDialogService {
public:
    ScriptedPrintDialog() : scope_(*this) {}

    std::optional<PrintChoice> ShowPrintDialog(QPrinter& printer) override
    {
        ++printDialogs;
        if (choice && !pdfPath.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfPath));
        }
        printer.setCopyCount(1);
        return choice;
    }

    bool ShowPrintSetup(QPrinter& /*printer*/) override
    {
        ++setupDialogs;
        return setupAccepted;
    }

    std::uint32_t ExtendedError() const override { return extendedError; }

    std::optional<PrintChoice> choice = PrintChoice{1, false};
    std::uint32_t extendedError = 0;
    std::string pdfPath;
    bool setupAccepted = true;
    int printDialogs = 0;
    int setupDialogs = 0;

private:
    ScopedPrintDialogService scope_;
};
