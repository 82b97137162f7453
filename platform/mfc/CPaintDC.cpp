/*
 * Supplies the widget as paint device, or null once it is destroyed.
 */
#include "mfc/CPaintDC.h"

#include <QWidget>

CPaintDC::CPaintDC(QWidget* widget) : widget_(widget) {}

QPaintDevice* CPaintDC::PaintDevice()
{
    return widget_.data();
}
