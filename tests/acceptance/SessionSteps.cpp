#include "acceptance/SessionSteps.h"

#include <QMainWindow>
#include <QMdiArea>
#include <algorithm>
#include <gtest/gtest.h>

std::string KindOf(const ProgramSession::ViewWindow& window)
{
    for (const ViewKind& kind : kViewKinds) {
        if (window.caption.rfind(kind.menuItem, 0) == 0) {
            return kind.name;
        }
    }
    return window.caption;
}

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

std::string SavedByTheProgram(const std::vector<ViewKind>& kinds, const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name + ".kvd";
    ProgramSession session;
    EXPECT_TRUE(session.Start({TAV_SAMPLE}));
    ShowKinds(session, kinds);
    SaveWorkspaceAs(session, path);
    return path;
}

void ExpectDrawn(ProgramSession& session, std::size_t index)
{
    ASSERT_TRUE(session.ClickWindow(index));
    EXPECT_TRUE(session.WaitUntil([&] { return Pixels::DistinctColours(session.GrabView(index)) > 1; }))
        << "window " << index << " (" << session.Windows().at(index).caption << ") shows one colour";
}

QRect MdiArea(const ProgramSession& session)
{
    auto* area = qobject_cast<QMdiArea*>(session.MainWindow()->centralWidget());
    return QRect(QPoint(0, 0), area->viewport()->size());
}

void ExpectEveryWindowInside(const ProgramSession& session)
{
    const QRect area = MdiArea(session);
    for (const ProgramSession::ViewWindow& window : session.Windows()) {
        EXPECT_TRUE(area.contains(window.placement))
            << window.caption << " stands at " << window.placement.x() << "," << window.placement.y() << " "
            << window.placement.width() << "x" << window.placement.height() << ", outside the MDI area of "
            << area.width() << "x" << area.height();
        EXPECT_LE(window.view->width(), area.width()) << window.caption;
        EXPECT_LE(window.view->height(), area.height()) << window.caption;
    }
}
