#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <map>
#include <utility>

// A toolbar button's picture, drawn on the button's 16 x 15 grid at whatever size it is asked for,
// so that it stays sharp at every device pixel ratio: the SVG it is made with, or, where that does
// not render, the first letters of the button's tip on a grey face.
class ButtonIconEngine final : public QIconEngine {
public:
    static constexpr int kGridWidth = 16;
    static constexpr int kGridHeight = 15;

    // The icon of an SVG resource path (empty for none) and the button's tip.
    static QIcon Icon(const QString& svgPath, const QString& tip);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    void virtual_hook(int id, void* data) override;

private:
    ButtonIconEngine(QString svgPath, QString letters);

    QPixmap Drawn(const QSize& size) const;

    QString svgPath_;
    QString letters_;
    std::map<std::pair<int, int>, QPixmap> drawn_;
};
