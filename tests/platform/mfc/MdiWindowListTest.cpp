/*
 * Destroys the main window while the chooser opened from its overflowing window list is still
 * showing.
 */
#include "mfc/MdiWindowList.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

TEST(WindowChooser, MainWindowGoingWhileItShowsEndsItQuietly)
{
    auto window = std::make_unique<QMainWindow>();
    auto* area = new QMdiArea;
    window->setCentralWidget(area);
    for (int i = 0; i < 10; ++i) {
        area->addSubWindow(new QWidget)->show();
    }
    QMenu menu;
    MdiWindowList::Show(menu, *area);
    QAction* more = menu.actions().back();
    ASSERT_EQ(more->text(), "&More Windows...");
    // Fires in the event loop that runs inside trigger(). The menu has no parent, so the action
    // outlives the window.
    QTimer::singleShot(0, [&window] { window.reset(); });
    more->trigger();
    EXPECT_EQ(window, nullptr);
}
