/*
 * Captures the window once and draws that image on a page for each copy. The layout and the
 * capture are checked before the painter begins, so a failure in either starts no print job.
 */
#include "dib/DibApi.h"
#include "dib/PageLayout.h"
#include "dib/WindowGrab.h"

#include <QPainter>
#include <QPrinter>
#include <QString>

int PrintWindow(QPrinter& printer, QWidget* window, WORD area, WORD layout, const std::string& jobName,
                int copies)
{
    if (layout != PW_BESTFIT) {
        return DIB_ERROR_PRINT_LAYOUT;
    }
    const QImage picture = GrabWindowArea(window, area);
    if (picture.isNull()) {
        return DIB_ERROR_WINDOW_CAPTURE;
    }
    printer.setDocName(QString::fromStdString(jobName));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return DIB_ERROR_PRINT_START;
    }
    const QRect target = BestFitRect(picture.size(), painter.viewport());
    for (int copy = 0; copy < copies; ++copy) {
        // Beginning the painter already opens the first page, so three copies need only two new
        // ones.
        if (copy > 0 && !printer.newPage()) {
            painter.end();
            return DIB_ERROR_PRINT_FAILED;
        }
        painter.drawImage(target, picture);
    }
    // The state is read after the painter ends, when the whole job has been handed over.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return DIB_ERROR_PRINT_FAILED;
    }
    return DIB_ERROR_NONE;
}
