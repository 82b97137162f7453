#pragma once

#include "ivf/CIvfViewerPart.h"

#include <QObject>
#include <QPointer>

// Opens a menu of our own on a right click in a viewer's GL widget.
class ViewerPopupMenu : public QObject {
public:
    ViewerPopupMenu(QWidget& glWidget, QMenu* menu, CIvfViewerPart::PopupPrepare prepare,
                    CIvfViewerPart::PopupChosen chosen);
    ~ViewerPopupMenu() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> glWidget_;
    QPointer<QMenu> menu_;
    CIvfViewerPart::PopupPrepare prepare_;
    CIvfViewerPart::PopupChosen chosen_;
};
