/*
 * Shows Qt's font and colour dialogs and converts between the program's plain values and QFont or
 * QColor in both directions. The slot starts out pointing at this implementation; both are
 * function statics, built on the first call. Cancelling gives an empty result.
 */
#include "services/CommonDialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

namespace {

class QtCommonDialogs final : public CommonDialogService {
public:
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override
    {
        QFont font(QString::fromStdString(initial.face));
        font.setPointSizeF(initial.pointSizeTenths / 10.0);
        font.setBold(initial.bold);
        bool accepted = false;
        const QFont chosen = QFontDialog::getFont(&accepted, font, QApplication::activeWindow());
        if (!accepted) {
            return std::nullopt;
        }
        // Adding 0.5 rounds to the nearest tenth where the cast alone would cut: 9.96 points
        // becomes 100.1 and so 100. Weights above Bold count as bold too.
        return FontChoice{chosen.family().toStdString(), static_cast<int>(chosen.pointSizeF() * 10.0 + 0.5),
                          chosen.weight() >= QFont::Bold};
    }

    std::optional<DWORD> ChooseColor(DWORD initial) override
    {
        // Red sits in the low byte: 0x00FF8040 starts the dialog at red 0x40, green 0x80, blue
        // 0xFF.
        const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                           static_cast<int>((initial >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(start, QApplication::activeWindow());
        if (!chosen.isValid()) {
            return std::nullopt;
        }
        return static_cast<DWORD>(chosen.red()) | static_cast<DWORD>(chosen.green()) << 8 |
               static_cast<DWORD>(chosen.blue()) << 16;
    }
};

} // namespace

ServiceSlot<CommonDialogService>& CommonDialogServiceSlot()
{
    static QtCommonDialogs qtDialogs;
    static ServiceSlot<CommonDialogService> slot(&qtDialogs);
    return slot;
}
