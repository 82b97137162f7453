/*
 * Runs Qt's font dialog on the caller's font and overwrites that font only when the user accepts,
 * so a cancelled dialog leaves it as it was.
 */
#include "services/FontDialogService.h"

#include <QApplication>
#include <QFontDialog>

namespace {

class QtFontDialogService final : public FontDialogService {
public:
    bool Choose(QFont& font) override
    {
        bool accepted = false;
        const QFont chosen = QFontDialog::getFont(&accepted, font, QApplication::activeWindow());
        if (accepted) {
            font = chosen;
        }
        return accepted;
    }
};

} // namespace

ServiceSlot<FontDialogService>& FontDialogServiceSlot()
{
    static QtFontDialogService qtService;
    static ServiceSlot<FontDialogService> slot(&qtService);
    return slot;
}
