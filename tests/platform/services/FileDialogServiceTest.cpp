/*
 * Runs the Qt file dialog for a request, reads the name filters off the open dialog from a timer,
 * cancels it, and compares them with the list expected for the request's label and pattern pairs.
 */
#include "services/FileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The name filters the next modal file dialog shows; the dialog is then cancelled.
QStringList ShownFilters(FileDialogRequest& request)
{
    QStringList shown;
    // Run blocks until the dialog closes, so the callback is queued first and fires inside the
    // dialog's event loop.
    QTimer::singleShot(10, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->nameFilters();
        dialog->reject();
    });
    EXPECT_FALSE(FileDialogServiceSlot().Get()->Run(request));
    return shown;
}

} // namespace

TEST(QtFileDialog, EachFilterNamesItsPatternsOnceInBothCases)
{
    FileDialogRequest request;
    // "*.PNG;*.bmp" becomes "*.png *.PNG *.bmp *.BMP". A label's own parenthesis is dropped when
    // it lists the same patterns in whatever case; "Logs (*.txt)" keeps its one because the
    // pattern is *.plg.
    request.filters = {{"Data Files (*.KVD)", "*.KVD"},
                       {"Pictures (*.png;*.BMP)", "*.PNG;*.bmp"},
                       {"All Files", "*"},
                       {"Logs (*.txt)", "*.plg"}};
    EXPECT_EQ(ShownFilters(request), QStringList({"Data Files (*.kvd *.KVD)", "Pictures (*.png *.PNG *.bmp *.BMP)",
                                                  "All Files (*)", "Logs (*.txt) (*.plg *.PLG)"}));
}
