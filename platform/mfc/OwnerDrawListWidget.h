#pragma once

#include <QWidget>
#include <functional>

class QScrollBar;

// The widget of an owner-drawn list box: rows of one fixed height inside a one-pixel border, a
// vertical scroll bar on the right while not every row fits, and nothing drawn of its own (the
// list box's window draws the rows). The wheel and the scroll bar move the top row; the arrow
// keys report a step of the selection.
class OwnerDrawListWidget final : public QWidget {
public:
    static constexpr int kBorder = 1;

    explicit OwnerDrawListWidget(QWidget* parent);

    void SetRowCount(int count);
    int RowHeight() const;
    int TopRow() const;
    void SetTopRow(int row);
    // Rows that fit whole in the client area (at least 1).
    int VisibleRows() const;
    // The width left for the rows beside the scroll bar.
    int RowWidth() const;

    std::function<void(int delta)> onSelectionStep;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();

    QScrollBar* scrollBar_;
    int rowCount_ = 0;
};
