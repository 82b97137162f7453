#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

// The up-down arrows of a spin control, stacked; each click reports a step of +1 (up) or -1.
class SpinButtonWidget final : public QWidget {
public:
    explicit SpinButtonWidget(QWidget* parent);

    std::function<void(int delta)> onStep;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);

    QToolButton* up_;
    QToolButton* down_;
};
