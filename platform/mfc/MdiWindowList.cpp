/*
 * Builds the window list of a menu, the keys that switch children, and the cascade layout on top
 * of QMdiArea. Show tags its own actions with a property, so that a later call can remove exactly
 * those and build the list afresh. The menu and the chooser number the same ReachableWindows list,
 * and both hand the choice to BringToFront. Actions and dialogs can outlast a child or the client,
 * so the code holds these through QPointer and tests them when it uses them.
 */
#include "mfc/MdiWindowList.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr const char* kListProperty = "tavWindowList";
// One digit each: a tenth entry would start with "&10" and share the mnemonic 1 with the first.
constexpr int kNumberedWindows = 9;
constexpr const char* kMoreWindows = "&More Windows...";
constexpr const char* kChooserTitle = "Select Window";

// The children a person can reach, in the order they were made.
QList<QMdiSubWindow*> ReachableWindows(QMdiArea& client)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : client.subWindowList(QMdiArea::CreationOrder)) {
        // A minimised child counts even if it is hidden, since choosing it restores it.
        if (!window->isHidden() || window->isMinimized()) {
            windows.append(window);
        }
    }
    return windows;
}

void BringToFront(QMdiArea& client, QMdiSubWindow* window)
{
    // Null stands for a cancelled choice as well as for a window closed in the meantime.
    if (window == nullptr) {
        return;
    }
    if (window->isMinimized()) {
        window->showNormal();
    }
    client.setActiveSubWindow(window);
    window->raise();
}

// A window's entry as the Window menu numbers it (1 for the first made).
QString NumberedTitle(int index, const QMdiSubWindow& window)
{
    // The title is filled in last, so a "%1" or "%2" inside it stays as it is.
    return QString("%1 %2").arg(index + 1).arg(window.windowTitle());
}

// Wide enough for the longest title and tall enough for every row, as far as the screen allows.
void FitListToTitles(QListWidget& list, const QRect& screen)
{
    const int frame = 2 * list.frameWidth();
    // Room for a vertical scroll bar is reserved even when every row fits, so that it cannot cover
    // the titles.
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    const int rows = list.count() * list.sizeHintForRow(0) + frame;
    const int columns = list.sizeHintForColumn(0) + frame + scrollBar;
    // On a 1920 x 1080 screen the minimum size stops at 1440 x 540; longer lists scroll.
    list.setMinimumSize(std::min(columns, screen.width() * 3 / 4), std::min(rows, screen.height() / 2));
}

// Every child by its number and caption; the chosen one, or null when cancelled. The dialog
// belongs to the main window, which may be closed while it shows.
QMdiSubWindow* ChooseWindow(QMdiArea& client)
{
    const QList<QMdiSubWindow*> windows = ReachableWindows(client);
    auto* dialog = new QDialog(client.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(kChooserTitle);
    auto* list = new QListWidget(dialog);
    for (int i = 0; i < windows.size(); ++i) {
        list->addItem(NumberedTitle(i, *windows[i]));
    }
    // indexOf answers -1 when the active window is not listed or there is none; the first row is
    // selected then.
    list->setCurrentRow(std::max(0, static_cast<int>(windows.indexOf(client.activeSubWindow()))));
    FitListToTitles(*list, client.window()->screen()->availableGeometry());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, &QDialog::accept);
    int chosen = -1;
    // The row is read on acceptance because the list no longer exists after exec: WA_DeleteOnClose
    // destroys the dialog with it. Capturing chosen by reference works since exec returns before
    // chosen goes out of scope.
    QObject::connect(dialog, &QDialog::accepted, dialog, [&chosen, list] { chosen = list->currentRow(); });
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // Windows may close while the dialog is open.
    const QList<QPointer<QMdiSubWindow>> guarded(windows.begin(), windows.end());
    dialog->exec();
    // A cancelled dialog leaves chosen at -1, for which value() gives a null pointer; a window
    // closed meanwhile is null as well.
    return guarded.value(chosen);
}

QAction* AddListItem(QMenu& menu, const QString& text)
{
    QAction* item = menu.addAction(text);
    item->setProperty(kListProperty, true);
    return item;
}

} // namespace

namespace MdiWindowList {

void Show(QMenu& menu, QMdiArea& client)
{
    // actions() returns a list of its own, so removing from the menu does not disturb the loop.
    for (QAction* action : menu.actions()) {
        if (action->property(kListProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> windows = ReachableWindows(client);
    if (windows.isEmpty()) {
        return;
    }
    // The separator carries the mark too, or one more would pile up with each call.
    menu.addSeparator()->setProperty(kListProperty, true);
    QPointer<QMdiArea> area(&client);
    for (int i = 0; i < std::min<int>(windows.size(), kNumberedWindows); ++i) {
        QMdiSubWindow* window = windows[i];
        QAction* item = AddListItem(menu, "&" + NumberedTitle(i, *window));
        const bool active = window == client.activeSubWindow();
        // Checkable must be set first, because a QAction that is not checkable ignores
        // setChecked(true).
        item->setCheckable(active);
        item->setChecked(active);
        QPointer<QMdiSubWindow> target(window);
        QObject::connect(item, &QAction::triggered, item, [area, target] {
            if (area != nullptr) {
                BringToFront(*area, target);
            }
        });
    }
    // Nine windows fill the list without this item; with ten, the menu shows nine and the chooser
    // all ten.
    if (windows.size() > kNumberedWindows) {
        QAction* more = AddListItem(menu, kMoreWindows);
        QObject::connect(more, &QAction::triggered, more, [area] {
            if (area == nullptr) {
                return;
            }
            QMdiSubWindow* chosen = ChooseWindow(*area);
            // The chooser runs an event loop of its own, in which the client may be destroyed, so
            // it is tested again.
            if (area != nullptr) {
                BringToFront(*area, chosen);
            }
        });
    }
}

void InstallWindowKeys(QWidget& window, QMdiArea& client)
{
    QPointer<QMdiArea> area(&client);
    auto* close = new QShortcut(QKeySequence("Ctrl+F4"), &window);
    // With the client as context object, the connection ends when the client is destroyed, so
    // these handlers use area without a test.
    QObject::connect(close, &QShortcut::activated, &client, [area] { area->closeActiveSubWindow(); });
    auto* next = new QShortcut(QKeySequence("Ctrl+F6"), &window);
    QObject::connect(next, &QShortcut::activated, &client, [area] { area->activateNextSubWindow(); });
    auto* previous = new QShortcut(QKeySequence("Ctrl+Shift+F6"), &window);
    QObject::connect(previous, &QShortcut::activated, &client, [area] { area->activatePreviousSubWindow(); });
}

void Cascade(QMdiArea& client)
{
    QList<QMdiSubWindow*> windows;
    // Stacking order runs from the bottom to the top, so raising the windows in turn below keeps
    // the front one in front.
    for (QMdiSubWindow* window : client.subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isHidden() && !window->isMinimized()) {
            windows.append(window);
        }
    }
    if (windows.isEmpty()) {
        return;
    }
    const QSize area = client.viewport()->size();
    // At least 1, since the next line divides by it.
    const int step = std::max(1, client.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()));
    // A 900 x 600 client with a step of 30 allows 600 / 3 / 30 = 6 steps. Ten windows then get
    // depth 6 and size 720 x 420; the first seven sit at offsets 0 to 180 and the eighth starts
    // again at 0. In a client too small for one step, depth is 0 and all windows fill it.
    const int deepest = std::min(area.width(), area.height()) / 3 / step;
    const int depth = std::clamp(static_cast<int>(windows.size()) - 1, 0, deepest);
    const QSize size(area.width() - depth * step, area.height() - depth * step);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // A maximised window goes back to its normal state before it takes its place in the stack.
        if (window->isMaximized()) {
            window->showNormal();
        }
        const int offset = (i % (depth + 1)) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
}

} // namespace MdiWindowList
