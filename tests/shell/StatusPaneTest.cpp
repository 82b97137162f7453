/*
 * Checks the information panes at the right end of the status bar: each has to be wide enough for
 * its text, and each has to be empty once all documents are closed. The pane labels are collected
 * once and read again after the close command.
 */
#include "resources/CommandIds.h"
#include "shell/AppFixture.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

class StatusPanes : public StartedApp {
protected:
    // The information panes, left to right: the last three framed panes of the bar.
    std::vector<QLabel*> InformationPanes() const
    {
        auto* window = qobject_cast<QMainWindow*>(frame->Widget());
        std::vector<QLabel*> panes;
        // Only direct children are searched, so labels nested inside other widgets of the bar are
        // not taken for panes.
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->frameStyle() == (QFrame::Panel | QFrame::Sunken)) {
                panes.push_back(label);
            }
        }
        // With three or fewer framed labels all of them are returned, and the caller's size check
        // reports a shortage.
        return panes.size() > 3 ? std::vector<QLabel*>(panes.end() - 3, panes.end()) : panes;
    }
};

TEST_F(StatusPanes, EachPaneShowsItsWholeTextAndNothingAfterCloseAll)
{
    const std::vector<QLabel*> panes = InformationPanes();
    ASSERT_EQ(panes.size(), 3u);
    EXPECT_EQ(panes[2]->text(), QString::fromUtf8("\u00B1Angular Limit: 40.00\u00B0"));
    for (QLabel* pane : panes) {
        EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance(pane->text()))
            << pane->text().toStdString();
    }
    frame->SendMessage(WM_COMMAND, ID_CLOSE_ALL);
    for (QLabel* pane : panes) {
        EXPECT_EQ(pane->text(), QString()) << "the closed file's settings stay on show";
    }
}

} // namespace
