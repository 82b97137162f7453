#include "services/ColorDialogService.h"

#include <QColor>
#include <QColorDialog>

namespace {

class QtColorDialogService final : public ColorDialogService {
public:
    bool Choose(DWORD& color, QWidget* parent) override
    {
        const QColor initial(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                             static_cast<int>((color >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid()) {
            return false;
        }
        color = static_cast<DWORD>(chosen.red()) | (static_cast<DWORD>(chosen.green()) << 8) |
                (static_cast<DWORD>(chosen.blue()) << 16);
        return true;
    }
};

QtColorDialogService qtService;

} // namespace

ServiceSlot<ColorDialogService>& ColorDialogServiceSlot()
{
    static ServiceSlot<ColorDialogService> slot(&qtService);
    return slot;
}
