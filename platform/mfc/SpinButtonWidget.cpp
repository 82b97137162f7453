/*
 * Splits its area between two arrow buttons and turns their clicks into signed steps for onStep,
 * which may be left unset.
 */
#include "mfc/SpinButtonWidget.h"

#include <QToolButton>

SpinButtonWidget::SpinButtonWidget(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // A click on an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // A button held down keeps emitting clicked, so one press can report many steps.
        button->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void SpinButtonWidget::Step(int delta)
{
    if (onStep) {
        onStep(delta);
    }
}

void SpinButtonWidget::resizeEvent(QResizeEvent* /*event*/)
{
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    // The lower button takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(0, upper, width(), height() - upper);
}
