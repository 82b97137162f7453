/*
 * Shows a report list through a QTreeView backed by a QStandardItemModel. Create builds both and
 * installs the event filter; the other methods use them unchecked, so they need a successful
 * Create first. Texts and image indexes live in the model, the selection in the view's selection
 * model and the column widths in its header. Input passes the filter before the view and reaches
 * the parent as notifications. Pictures come from a borrowed CImageList and are set again when a
 * row's index or the list changes.
 */
#include "mfc/CListCtrl.h"

#include "mfc/CImageList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>

namespace {

// The index has a role of its own because Qt::DecorationRole holds the picture; ApplyImage needs
// the index to make the picture again after SetImageList.
constexpr int kImageRole = Qt::UserRole + 1;

} // namespace

// Turns the view's double clicks, right clicks and key presses into notifications.
class CListCtrl::EventFilter final : public QObject {
public:
    explicit EventFilter(CListCtrl& list) : list_(list) {}

    // Mouse events come from the viewport and keys from the view, so one filter watches both.
    // Returning true ends the event here: the tree view does not see a double click or a right
    // press, so a right press leaves the selection as it was.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            list_.NotifyParent(NM_DBLCLK);
            return true;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                list_.NotifyParent(NM_RCLICK);
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Stored before the notification, because the parent's handler reads it through
            // GetLastKeyDown. Keys other than space keep the low 16 bits of their Qt code:
            // Qt::Key_A gives 0x41. The view handles the key after the parent has been told.
            list_.lastKey_ = key == Qt::Key_Space ? VK_SPACE : static_cast<UINT>(key & 0xFFFF);
            list_.NotifyParent(LVN_KEYDOWN);
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CListCtrl& list_;
};

CListCtrl::CListCtrl() = default;
// Defined where EventFilter is a complete type, which the unique_ptr needs to delete it.
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD, const RECT& rect, CWnd* parent, UINT id)
{
    auto* view = new QTreeView(parent != nullptr ? parent->Widget() : nullptr);
    model_ = new QStandardItemModel(view);
    view->setModel(model_);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSortingEnabled(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setSectionsClickable(false);
    view->header()->setStretchLastSection(false);
    view->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    filter_ = std::make_unique<EventFilter>(*this);
    view->viewport()->installEventFilter(filter_.get());
    view->installEventFilter(filter_.get());
    if (!CreateWindowHandle(view, parent, id)) {
        return FALSE;
    }
    view->show();
    return TRUE;
}

void CListCtrl::SetExtendedStyle(DWORD style)
{
    View()->setMouseTracking((style & LVS_EX_INFOTIP) != 0);
}

QTreeView* CListCtrl::View() const
{
    return static_cast<QTreeView*>(Widget());
}

int CListCtrl::GetStringWidth(const char* text) const
{
    return QFontMetrics(View()->header()->font()).horizontalAdvance(QString::fromUtf8(text));
}

// Measures every row, so the cost grows with the list; 0 when there are no rows.
int CListCtrl::GetCellsWidth(int column) const
{
    int widest = 0;
    for (int row = 0; row < GetItemCount(); ++row) {
        widest = std::max(widest, View()->sizeHintForIndex(model_->index(row, column)).width());
    }
    return widest;
}

int CListCtrl::InsertColumn(int index, const char* heading, int, int width)
{
    if (index < 0 || index > GetColumnCount()) {
        return -1;
    }
    model_->insertColumn(index);
    model_->setHorizontalHeaderItem(index, new QStandardItem(QString::fromUtf8(heading)));
    // A negative width asks for the heading's text width, while 0 is kept. The header has this
    // section only once the model has the column.
    View()->header()->resizeSection(index, width >= 0 ? width : GetStringWidth(heading));
    return index;
}

BOOL CListCtrl::DeleteColumn(int index)
{
    return model_->removeColumn(index) ? TRUE : FALSE;
}

int CListCtrl::GetColumnCount() const
{
    return model_->columnCount();
}

CString CListCtrl::GetColumnHeading(int index) const
{
    const QStandardItem* item = model_->horizontalHeaderItem(index);
    return item != nullptr ? item->text().toStdString() : CString();
}

int CListCtrl::GetColumnWidth(int index) const
{
    return index >= 0 && index < GetColumnCount() ? View()->header()->sectionSize(index) : 0;
}

BOOL CListCtrl::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= GetColumnCount()) {
        return FALSE;
    }
    View()->header()->resizeSection(index, width);
    return TRUE;
}

int CListCtrl::InsertItem(int row, const char* text, int image)
{
    // A row equal to the count appends. Without a column there is no first cell to hold the text
    // and image index.
    if (row < 0 || row > GetItemCount() || GetColumnCount() == 0) {
        return -1;
    }
    model_->insertRow(row);
    model_->setItem(row, 0, new QStandardItem(QString::fromUtf8(text)));
    model_->item(row, 0)->setData(image, kImageRole);
    ApplyImage(row);
    return row;
}

BOOL CListCtrl::SetItemText(int row, int column, const char* text)
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) {
        return FALSE;
    }
    // Cells after the first have no item until they are given text. The range check comes first
    // because setItem would enlarge the model to reach a position outside it.
    QStandardItem* item = model_->item(row, column);
    if (item == nullptr) {
        model_->setItem(row, column, new QStandardItem(QString::fromUtf8(text)));
    } else {
        item->setText(QString::fromUtf8(text));
    }
    return TRUE;
}

CString CListCtrl::GetItemText(int row, int column) const
{
    const QStandardItem* item = model_->item(row, column);
    return item != nullptr ? item->text().toStdString() : CString();
}

BOOL CListCtrl::SetItemImage(int row, int image)
{
    QStandardItem* item = model_->item(row, 0);
    if (item == nullptr) {
        return FALSE;
    }
    item->setData(image, kImageRole);
    ApplyImage(row);
    return TRUE;
}

int CListCtrl::GetItemImage(int row) const
{
    const QStandardItem* item = model_->item(row, 0);
    return item != nullptr ? item->data(kImageRole).toInt() : -1;
}

// The row's first cell must exist. Without an image list an empty QVariant removes the old
// picture.
void CListCtrl::ApplyImage(int row)
{
    QStandardItem* item = model_->item(row, 0);
    const int image = item->data(kImageRole).toInt();
    item->setData(images_ != nullptr ? QVariant(images_->GetImage(image)) : QVariant(), Qt::DecorationRole);
}

int CListCtrl::GetItemCount() const
{
    return model_->rowCount();
}

BOOL CListCtrl::DeleteAllItems()
{
    model_->removeRows(0, model_->rowCount());
    return TRUE;
}

// Pass -1 to start at the top: with rows 1 and 3 selected, -1 gives 1, 1 gives 3 and 3 gives -1.
int CListCtrl::GetNextItem(int after, UINT flags) const
{
    if ((flags & LVNI_SELECTED) == 0) {
        return after + 1 < GetItemCount() ? after + 1 : -1;
    }
    for (int row = after + 1; row < GetItemCount(); ++row) {
        if (View()->selectionModel()->isRowSelected(row, QModelIndex())) {
            return row;
        }
    }
    return -1;
}

BOOL CListCtrl::SetItemState(int row, BOOL selected)
{
    if (row < 0 || row >= GetItemCount()) {
        return FALSE;
    }
    // Rows widens the change to all columns, which isRowSelected in GetNextItem relies on. The
    // selection model does not apply the view's single selection mode, so selecting a row here
    // leaves others selected.
    View()->selectionModel()->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select
                                                                      : QItemSelectionModel::Deselect) |
                                                                 QItemSelectionModel::Rows);
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int row, RECT* rect, int) const
{
    if (row < 0 || row >= GetItemCount()) {
        return FALSE;
    }
    // QRect's right and bottom are the last pixels inside, RECT's the first outside: a cell at 0
    // that is 80 wide has right() 79 and gives 80.
    const QRect r = View()->visualRect(model_->index(row, 0));
    *rect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int)
{
    CImageList* previous = images_;
    images_ = images;
    const QSize size = images_ != nullptr ? images_->ImageSize() : QSize();
    // An invalid size would bring back the style's default icon size, so 1 by 1 stands for no
    // images.
    View()->setIconSize(size.isValid() ? size : QSize(1, 1));
    for (int row = 0; row < GetItemCount(); ++row) {
        ApplyImage(row);
    }
    return previous;
}

void CListCtrl::SetFont(const CFont* font, BOOL redraw)
{
    // The pointer is kept for GetFont, so the font must outlive its use there. Null leaves the
    // view's present fonts in place.
    font_ = font;
    if (font != nullptr) {
        View()->setFont(font->ToQFont());
        View()->header()->setFont(font->ToQFont());
    }
    if (redraw) {
        View()->viewport()->update();
    }
}

void CListCtrl::SetRedraw(BOOL redraw)
{
    View()->setUpdatesEnabled(redraw != FALSE);
    if (redraw) {
        View()->viewport()->update();
    }
}
