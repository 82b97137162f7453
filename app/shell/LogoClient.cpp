/*
 * Draws the logo once, at construction, and composes it into a background brush for the MDI
 * client. An event filter recomposes the brush when the client's size changes, and SetShown
 * switches between it and the palette's dark brush. The object is a QObject child of the client
 * and is deleted with it.
 */
#include "shell/LogoClient.h"

#include <QEvent>
#include <QFont>
#include <QMdiArea>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor kLightGrey(0xC0, 0xC0, 0xC0);
constexpr int kLogoWidth = 360;
constexpr int kLogoHeight = 140;

// The program's logo: a far-field spot beside the program's name.
QImage DrawLogo()
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    image.fill(kLightGrey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient spot(QPointF(70, 70), 55);
    spot.setColorAt(0.0, QColor(255, 250, 200));
    spot.setColorAt(0.35, QColor(240, 120, 30));
    spot.setColorAt(0.7, QColor(120, 20, 60));
    // The gradient ends in the background grey, so the spot fades out without an edge.
    spot.setColorAt(1.0, kLightGrey);
    painter.setBrush(spot);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(70, 70), 55, 55);
    painter.setPen(QColor(30, 50, 90));
    QFont font("Liberation Sans", 22, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(135, 35, 220, 40), Qt::AlignLeft | Qt::AlignVCenter, "Tessarine");
    painter.drawText(QRect(135, 70, 220, 40), Qt::AlignLeft | Qt::AlignVCenter, "Viewer");
    return image;
}

} // namespace

CLogoClient::CLogoClient(QMdiArea& client) : QObject(&client), client_(&client), logo_(DrawLogo())
{
    client.installEventFilter(this);
}

void CLogoClient::SetShown(bool shown)
{
    shown_ = shown;
    Repaint();
}

bool CLogoClient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize && client_->size() != lastSize_) {
        lastSize_ = client_->size();
        Repaint();
    }
    // FALSE from the filter lets the client handle the event itself.
    return false;
}

void CLogoClient::Repaint()
{
    if (!client_) {
        return;
    }
    if (!shown_) {
        client_->setBackground(client_->palette().brush(QPalette::Dark));
        return;
    }
    // At least 1 by 1, because a painter cannot draw on an empty image.
    const QSize size = client_->viewport()->size().expandedTo(QSize(1, 1));
    QImage background(size, QImage::Format_RGB32);
    background.fill(kLightGrey);
    QPainter painter(&background);
    // An 800 by 600 viewport puts the logo at (220, 230); a smaller one than the logo gives
    // negative offsets and crops both sides.
    painter.drawImage((size.width() - logo_.width()) / 2, (size.height() - logo_.height()) / 2, logo_);
    painter.end();
    client_->setBackground(QBrush(background));
}
