// The pictures on the main toolbar and on the local toolbar of every window kind that has one,
// as the screen shows them.
#include "acceptance/ProgramSession.h"

#include <QColor>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QToolBar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Cuts the widget's rectangle out of the screen picture by its global position, so the grab must
// start at global 0, 0 with one pixel to each logical unit. Whatever covers the widget is in the
// cut too.
QImage OnScreen(const QImage& screen, const QWidget& widget)
{
    return screen.copy(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

int ColouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Saturation runs from 0 for any grey to 255: (200, 150, 150) gives about 64 and is
            // not counted, (200, 100, 100) gives about 127 and is.
            count += image.pixelColor(x, y).hsvSaturation() > 80 ? 1 : 0;
        }
    }
    return count;
}

// Climbs from the view to its MDI window and searches everything below that, so a bar beside the
// view is found too; null without an MDI window or a bar.
QToolBar* LocalToolBar(QWidget* view)
{
    QWidget* window = view;
    while (window != nullptr && qobject_cast<QMdiSubWindow*>(window) == nullptr) {
        window = window->parentWidget();
    }
    return window != nullptr ? window->findChild<QToolBar*>() : nullptr;
}

// Colour on the bar, and no two of its buttons alike.
void ExpectPictures(const QImage& screen, const QToolBar& bar, const std::string& name)
{
    EXPECT_GT(ColouredPixels(OnScreen(screen, bar)), 40) << name << ": grey buttons";
    std::vector<std::pair<QString, QImage>> buttons;
    for (QAction* action : bar.actions()) {
        if (QWidget* button = action->isSeparator() ? nullptr : bar.widgetForAction(action)) {
            const QImage picture = OnScreen(screen, *button);
            // Compares with every earlier button, so four buttons make six comparisons.
            for (const auto& [tip, other] : buttons) {
                EXPECT_NE(picture, other) << name << ": " << tip.toStdString() << " and "
                                          << action->toolTip().toStdString() << " look alike";
            }
            buttons.emplace_back(action->toolTip(), picture);
        }
    }
}

TEST(ToolBarPictures, EveryToolbarShowsColouredPicturesNoTwoButtonsAlike)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::vector<std::string> localKinds = {"F3", "F7", "F8", "F9"};
    for (const std::string& key : localKinds) {
        session.PressKey(key);
    }
    session.Settle();
    const auto windows = session.Windows();
    // The sample's own window plus the four opened by key.
    ASSERT_EQ(windows.size(), 1 + localKinds.size());
    // Direct children only, since the bars inside the MDI windows are descendants of the main
    // window too.
    ExpectPictures(session.GrabScreen(), *session.MainWindow()->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly), "main");
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Brought to the front before the grab, or another window could cover its bar.
        ASSERT_TRUE(session.ClickWindow(i));
        session.Settle();
        QToolBar* bar = LocalToolBar(windows[i].view);
        ASSERT_NE(bar, nullptr) << windows[i].caption;
        ExpectPictures(session.GrabScreen(), *bar, windows[i].caption);
    }
}

} // namespace
