#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

class QMdiArea;

// Paints the background logo, centred on light grey, behind the child windows of the main
// frame's client area, and keeps it centred as the client is resized.
class CLogoClient final : public QObject {
public:
    explicit CLogoClient(QMdiArea& client);

    void SetShown(bool shown);
    bool IsShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repaint();

    QPointer<QMdiArea> client_;
    QImage logo_;
    QSize lastSize_;
    bool shown_ = false;
};
