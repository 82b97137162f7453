/*
 * Draws toolbar pictures on demand and remembers them by pixel size. Icon decides once whether the
 * SVG can be used; an empty svgPath_ afterwards means letters on grey. Painting goes from paint
 * through pixmap to Drawn, which runs only for a size not met before. Only the normal picture is
 * remembered, and the other modes are derived from it on each request.
 */
#include "mfc/ButtonIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

// The first letter of each of the first two words: "Save All Files" gives "SA", "Print" gives "P"
// and an empty tip gives no letters. Empty parts are skipped, so word.at(0) always has a character
// to return.
QString Initials(const QString& tip)
{
    QString letters;
    for (const QString& word : tip.split(' ', Qt::SkipEmptyParts)) {
        letters += word.at(0);
    }
    return letters.left(2);
}

// The letters in the grid's own units, scaled to the picture's size.
void DrawLetters(QPainter& painter, const QSize& size, const QString& letters)
{
    // The scale lets the font size and the rectangle below stay in grid units: a 32 x 30 picture
    // scales both axes by 2, and the 9-pixel letters come out 18 pixels high.
    painter.scale(static_cast<qreal>(size.width()) / ButtonIconEngine::kGridWidth,
                  static_cast<qreal>(size.height()) / ButtonIconEngine::kGridHeight);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, ButtonIconEngine::kGridWidth, ButtonIconEngine::kGridHeight), Qt::AlignCenter, letters);
}

} // namespace

QIcon ButtonIconEngine::Icon(const QString& svgPath, const QString& tip)
{
    const bool renders = !svgPath.isEmpty() && QSvgRenderer(svgPath).isValid();
    return QIcon(new ButtonIconEngine(renders ? svgPath : QString(), Initials(tip)));
}

ButtonIconEngine::ButtonIconEngine(QString svgPath, QString letters)
    : svgPath_(std::move(svgPath)), letters_(std::move(letters))
{
}

void ButtonIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The picture is made in device pixels but placed in logical ones: a 16 x 15 rectangle at
    // ratio 2 asks for 32 x 30 pixels, so nothing is enlarged afterwards.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QPixmap ButtonIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/)
{
    if (size.isEmpty()) {
        return QPixmap();
    }
    auto found = drawn_.find({size.width(), size.height()});
    if (found == drawn_.end()) {
        found = drawn_.emplace(std::make_pair(size.width(), size.height()), Drawn(size)).first;
    }
    if (mode == QIcon::Normal || QApplication::style() == nullptr) {
        return found->second;
    }
    // Greyed and the other modes as the style makes them of the normal picture.
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, found->second, &option);
}

QIconEngine* ButtonIconEngine::clone() const
{
    return new ButtonIconEngine(*this);
}

// Answers Qt's null query with false even when there is no SVG, because the grey face can still be
// drawn; other hooks go to the base class.
void ButtonIconEngine::virtual_hook(int id, void* data)
{
    if (id == QIconEngine::IsNullHook) {
        *static_cast<bool*>(data) = false;
        return;
    }
    QIconEngine::virtual_hook(id, data);
}

QPixmap ButtonIconEngine::Drawn(const QSize& size) const
{
    QPixmap image(size);
    image.fill(svgPath_.isEmpty() ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::transparent));
    QPainter painter(&image);
    if (svgPath_.isEmpty()) {
        DrawLetters(painter, size, letters_);
    } else {
        QSvgRenderer(svgPath_).render(&painter);
    }
    // Painting has to end before the pixmap is handed back, as the local painter would otherwise
    // still be active on it.
    painter.end();
    return image;
}
