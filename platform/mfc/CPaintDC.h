#pragma once

#include "mfc/PainterDC.h"

#include <QPointer>

class QWidget;

// Draws on a widget while it paints (inside its paintEvent); a widget that has gone takes
// nothing.
class CPaintDC : public PainterDC {
public:
    explicit CPaintDC(QWidget* widget);

protected:
    QPaintDevice* PaintDevice() override;

private:
    QPointer<QWidget> widget_;
};
