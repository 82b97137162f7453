/*
 * Shows Qt's colour dialog over the active window and converts between COLORREF and QColor on the
 * way in and out, behind a slot that can hold another implementation.
 */
#include "services/ColorDialogService.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>

namespace {

QColor FromColorRef(DWORD color)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

DWORD ToColorRef(const QColor& color)
{
    // Alpha is dropped; red 1, green 2 and blue 3 give 0x00030201.
    return static_cast<DWORD>(color.red()) | static_cast<DWORD>(color.green()) << 8 |
           static_cast<DWORD>(color.blue()) << 16;
}

class QtColorDialogService final : public ColorDialogService {
public:
    std::optional<DWORD> ChooseColor(const ColorDialogRequest& request) override
    {
        const QColor chosen =
            QColorDialog::getColor(FromColorRef(request.initial.value_or(0)), QApplication::activeWindow());
        // getColor reports a cancel as an invalid colour, which keeps it apart from a chosen
        // black, whose value is 0.
        if (!chosen.isValid()) {
            return std::nullopt;
        }
        return ToColorRef(chosen);
    }
};

QtColorDialogService qtService;

} // namespace

ServiceSlot<ColorDialogService>& ColorDialogServiceSlot()
{
    static ServiceSlot<ColorDialogService> slot(&qtService);
    return slot;
}
