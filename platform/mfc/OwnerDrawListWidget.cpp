/*
 * Keeps a row count here and the scroll position in the scroll bar, whose value is the index of
 * the top row. A new count or size runs Layout, which derives the bar's range from the rows that
 * don't fit. The wheel and SetTopRow both go through the bar, and its valueChanged signal asks for
 * the repaint.
 */
#include "mfc/OwnerDrawListWidget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Extra pixels above and below the text of a row.
constexpr int kRowPadding = 2;
constexpr int kWheelStepAngle = 120;

} // namespace

OwnerDrawListWidget::OwnerDrawListWidget(QWidget* parent) : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    // Qt won't clear the background before a paint, so whoever draws the rows must cover the whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_->setSingleStep(1);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    Layout();
}

void OwnerDrawListWidget::SetRowCount(int count)
{
    rowCount_ = std::max(count, 0);
    Layout();
    update();
}

int OwnerDrawListWidget::RowHeight() const
{
    return QFontMetrics(font()).height() + kRowPadding;
}

int OwnerDrawListWidget::TopRow() const
{
    return scrollBar_->value();
}

void OwnerDrawListWidget::SetTopRow(int row)
{
    // The bar clamps the value to its range, so a row before the first or past the last full page
    // is accepted.
    scrollBar_->setValue(row);
}

int OwnerDrawListWidget::VisibleRows() const
{
    return std::max(1, (height() - 2 * kBorder) / RowHeight());
}

int OwnerDrawListWidget::RowWidth() const
{
    const int barWidth = scrollBar_->isVisible() ? scrollBar_->width() : 0;
    return std::max(0, width() - 2 * kBorder - barWidth);
}

void OwnerDrawListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void OwnerDrawListWidget::wheelEvent(QWheelEvent* event)
{
    SetTopRow(TopRow() - event->angleDelta().y() / kWheelStepAngle);
    event->accept();
}

void OwnerDrawListWidget::keyPressEvent(QKeyEvent* event)
{
    const int delta = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    if (delta == 0 || !onSelectionStep) {
        QWidget::keyPressEvent(event);
        return;
    }
    onSelectionStep(delta);
}

void OwnerDrawListWidget::Layout()
{
    // With 10 rows and room for 4 the range is 0 to 6, and top row 6 shows the last four.
    const int hidden = std::max(0, rowCount_ - VisibleRows());
    scrollBar_->setRange(0, hidden);
    scrollBar_->setPageStep(VisibleRows());
    scrollBar_->setVisible(hidden > 0);
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - kBorder - barWidth, kBorder, barWidth, std::max(0, height() - 2 * kBorder));
}
