/*
 * Drives a running ProgramSession through steps that tests share and checks what its windows then
 * show. Windows are recognised by their captions, which KindOf turns into kind names; listing the
 * windows, typing the note and checking the data all rest on that. SavedByTheProgram chains the
 * steps: open the views, type the note, save. A window index is a place in the session's current
 * list, so it may mean another window after one has closed.
 */
#include "acceptance/SessionSteps.h"

#include "acceptance/DataOnScreen.h"
#include "support/KeyboardText.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

// The first kind whose menu text begins the caption wins. An unknown window yields its whole
// caption, so it shows up in a failed comparison instead of vanishing.
std::string KindOf(const ProgramSession::ViewWindow& window)
{
    for (const ViewKind& kind : kViewKinds) {
        if (window.caption.rfind(kind.menuItem, 0) == 0) {
            return kind.name;
        }
    }
    return window.caption;
}

// Sorted, so the order of opening does not matter; two windows of one kind give two entries.
std::vector<std::string> KindsShown(const ProgramSession& session)
{
    std::vector<std::string> names;
    for (const ProgramSession::ViewWindow& window : session.Windows()) {
        names.push_back(KindOf(window));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NamesOf(const std::vector<ViewKind>& kinds)
{
    std::vector<std::string> names;
    for (const ViewKind& kind : kinds) {
        names.emplace_back(kind.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Expects a session fresh from the sample, whose window 0 is the rectangular view. That kind is
// therefore never opened by key, only kept or closed.
void ShowKinds(ProgramSession& session, const std::vector<ViewKind>& kinds)
{
    bool keepRectangular = false;
    for (const ViewKind& kind : kinds) {
        if (kind.command == ID_NEW_RECTANGULAR) {
            keepRectangular = true;
        } else {
            session.PressKey(kind.key);
        }
    }
    // Closed last, after the wanted views have opened. For two other kinds, two keys are pressed
    // and window 0 goes, leaving two windows.
    if (!keepRectangular) {
        ASSERT_TRUE(session.CloseWindow(0));
    }
    ASSERT_EQ(KindsShown(session), NamesOf(kinds));
}

void SaveWorkspaceAs(ProgramSession& session, const std::string& path)
{
    session.Expect(ProgramSession::Answer::File(path, "Data"));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
}

void WriteTheWorkspaceNote(ProgramSession& session)
{
    for (const ProgramSession::ViewWindow& window : session.Windows()) {
        // Does nothing when no Notes window is open.
        auto* edit = KindOf(window) == "Notes" ? window.view->findChild<QPlainTextEdit*>() : nullptr;
        if (edit != nullptr) {
            edit->setFocus();
            TypeCharacters(edit, QString::fromStdString(DataOnScreen::kWorkspaceNote));
        }
    }
    session.Settle();
}

std::string SavedByTheProgram(const std::vector<ViewKind>& kinds, const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name + ".kvd";
    ProgramSession session;
    EXPECT_TRUE(session.Start({TAV_SAMPLE}));
    ShowKinds(session, kinds);
    WriteTheWorkspaceNote(session);
    SaveWorkspaceAs(session, path);
    return path;
}

QImage ScreenOfTheXServer(const std::string& scratch)
{
    const QString file = QString::fromStdString(scratch);
    // QProcess::execute gives a negative result when the tool cannot start or crashes, so that too
    // ends in a null image.
    if (QProcess::execute("import", {"-silent", "-window", "root", file}) != 0) {
        return {};
    }
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void ExpectShowsItsData(ProgramSession& session, std::size_t index, const std::string& note)
{
    const ProgramSession::ViewWindow window = session.Windows().at(index);
    const ViewKind& kind = KindNamed(KindOf(window));
    // Lives outside the lambda so that the failure message names what the last try still lacked.
    std::string missing;
    EXPECT_TRUE(session.WaitUntil([&] {
        missing = DataOnScreen::Missing(kind, session.GrabView(index), *window.view, note);
        return missing.empty();
    })) << "window " << index << " (" << window.caption << "): " << missing;
}

void ExpectDrawn(ProgramSession& session, std::size_t index)
{
    ASSERT_TRUE(session.ClickWindow(index));
    ExpectShowsItsData(session, index, DataOnScreen::kWorkspaceNote);
}

// Climbs from the view through its parents to the enclosing sub window; nullptr if there is none.
QMdiSubWindow* SubWindowOf(const ProgramSession& session, std::size_t index)
{
    QWidget* widget = session.Windows().at(index).view;
    while (widget != nullptr && qobject_cast<QMdiSubWindow*>(widget) == nullptr) {
        widget = widget->parentWidget();
    }
    return qobject_cast<QMdiSubWindow*>(widget);
}

QRect MdiArea(const ProgramSession& session)
{
    auto* area = qobject_cast<QMdiArea*>(session.MainWindow()->centralWidget());
    // Starts at 0,0 because sub windows are placed relative to the viewport.
    return QRect(QPoint(0, 0), area->viewport()->size());
}

QRect MainClientArea(const ProgramSession& session)
{
    const QMainWindow* main = session.MainWindow();
    // QRect::bottom() is the last row inside, hence the 1: a menu bar 24 high ends at row 23, and
    // the area starts at 24.
    const QPoint menuBottom(0, main->menuWidget()->geometry().bottom() + 1);
    return QRect(main->mapToGlobal(menuBottom), main->size() - QSize(0, menuBottom.y()));
}

void ExpectEveryWindowInside(const ProgramSession& session)
{
    const QRect area = MdiArea(session);
    for (const ProgramSession::ViewWindow& window : session.Windows()) {
        // Touching the edge still counts as inside. EXPECT lets every stray window be reported,
        // not just the first.
        EXPECT_TRUE(area.contains(window.placement))
            << window.caption << " stands at " << window.placement.x() << "," << window.placement.y() << " "
            << window.placement.width() << "x" << window.placement.height() << ", outside the MDI area of "
            << area.width() << "x" << area.height();
        EXPECT_LE(window.view->width(), area.width()) << window.caption;
        EXPECT_LE(window.view->height(), area.height()) << window.caption;
    }
}
