/*
 * Drives an MDI main frame through its Window menu, its Ctrl+F6 keys and its cascade command, and
 * checks the resulting order, captions and geometry of the child windows. The fixture builds one
 * document template and one frame, and each test first opens numbered windows, whose captions then
 * serve as their identity. The menu list is read by opening the menu through its signal, so a test
 * sees the list as it stands at that moment and has to ask again after a change.
 */
#include "support/ViewHarness.h"
#include "views/common/ViewKind.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class WindowMenuTest : public ::testing::Test, protected ViewHarness {
protected:
    WindowMenuTest()
    {
        notesTemplate = MakeHarnessTemplate<VIEW_NOTES>(IDR_NOTES);
        app.AddDocTemplate(notesTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        main->MoveWindow(0, 0, 900, 700, TRUE);
        Deliver();
    }

    // Windows "Notes 1" to "Notes <count>" of one document; the last one made is active.
    void OpenWindows(int count)
    {
        CDocument* document = notesTemplate->OpenDocumentFile(nullptr);
        // A new document brings its own first window, which is active at this point, so the loop
        // starts at 2. A second call adds another document and starts again at "Notes 1", so
        // captions can then occur twice.
        main->MDIGetActive()->SetWindowText("Notes 1");
        for (int i = 2; i <= count; ++i) {
            CFrameWnd* frame = notesTemplate->CreateNewFrame(document, nullptr);
            notesTemplate->InitialUpdateFrame(frame, document, TRUE);
            frame->SetWindowText(("Notes " + std::to_string(i)).c_str());
        }
    }

    // The Window menu as a person opens it.
    QMenu* WindowMenu()
    {
        auto* window = qobject_cast<QMainWindow*>(main->Widget());
        for (QAction* action : window->menuBar()->actions()) {
            if (action->text() == "&Window") {
                // The signal has to come before the actions are read, because the tests count on
                // the list being renewed at each showing.
                emit action->menu()->aboutToShow();
                return action->menu();
            }
        }
        return nullptr;
    }

    // The items after the menu's own commands.
    std::vector<QAction*> ListItems()
    {
        QMenu* menu = WindowMenu();
        std::vector<QAction*> items;
        bool afterCloseAll = false;
        for (QAction* action : menu->actions()) {
            if (afterCloseAll && !action->isSeparator()) {
                items.push_back(action);
            }
            // Updated after the check above, so that "C&lose All" itself stays out of the result
            // and collecting starts with the action behind it.
            afterCloseAll = afterCloseAll || action->text() == "C&lose All";
        }
        return items;
    }

    std::string ActiveCaption() { return main->MDIGetActive()->GetWindowText(); }

    CDocTemplate* notesTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
};

} // namespace

TEST_F(WindowMenuTest, ListsTheFirstNineWindowsNumberedWithTheActiveOneChecked)
{
    OpenWindows(3);
    std::vector<QAction*> items = ListItems();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text().toStdString(), "&" + std::to_string(i + 1) + " Notes " + std::to_string(i + 1));
        EXPECT_EQ(items[i]->isChecked(), i == 2) << "the active window is checked";
    }
    items[0]->trigger();
    EXPECT_EQ(ActiveCaption(), "Notes 1");
    EXPECT_EQ(ListItems().size(), 3u) << "shown again, the list replaces the one before";
    EXPECT_TRUE(ListItems()[0]->isChecked());

    // Twelve windows are now open, three of the first document and nine of the second. The ninth
    // entry is therefore the sixth of the new ones, "Notes 6", and the tenth item stands for the
    // windows beyond nine.
    OpenWindows(9);
    items = ListItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[8]->text().toStdString(), "&9 Notes 6");
    EXPECT_EQ(items[9]->text().toStdString(), "&More Windows...");
}

TEST_F(WindowMenuTest, CtrlF6CyclesThroughEveryWindow)
{
    OpenWindows(3);
    qobject_cast<QMdiSubWindow*>(main->MDIGetActive()->Widget())->showMaximized();
    QApplication::setActiveWindow(main->Widget());
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // "Notes 3" is active at the start, so the first step wraps round to "Notes 1", and three
        // steps end where they began. Shift then goes back from "Notes 3" to "Notes 2".
        QTest::keyClick(main->Widget(), Qt::Key_F6, Qt::ControlModifier);
        seen.push_back(ActiveCaption());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Notes 1", "Notes 2", "Notes 3"}));
    QTest::keyClick(main->Widget(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ActiveCaption(), "Notes 2");
}

TEST_F(WindowMenuTest, CascadeKeepsTheWindowsLargeAndInsideTheClient)
{
    OpenWindows(4);
    main->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    const QSize area = main->MDIClient()->viewport()->size();
    std::vector<QPoint> corners;
    for (CMDIChildWnd* child : main->GetChildFrames()) {
        const QRect placed = child->Widget()->geometry();
        EXPECT_GE(placed.width(), area.width() * 2 / 3);
        EXPECT_GE(placed.height(), area.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(placed)) << placed.x() << "," << placed.y();
        corners.push_back(placed.topLeft());
    }
    // Sorting by x makes the check independent of the order in which the frames are listed.
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    EXPECT_EQ(corners.front(), QPoint(0, 0));
    for (std::size_t i = 1; i < corners.size(); ++i) {
        EXPECT_GT(corners[i].x(), corners[i - 1].x()) << "each window a title bar further in";
        EXPECT_EQ(corners[i].x(), corners[i].y());
    }
}
