// The Data Collection and Window commands that change what the views show, driven as a person
// drives them on a workspace composed from the published layout: each checked by what the windows
// and the status bar show afterwards.
#include "acceptance/DataOnScreen.h"
#include "acceptance/LittleEndianBytes.h"
#include "acceptance/PlotProbe.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"
#include "acceptance/WorkspaceRecords.h"
#include "mfc/CWnd.h"
#include "resources/DialogIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pixel checks tell the curve from the grid by these exact colours.
const QRgb kGridRed = qRgb(255, 0, 0);
const QRgb kCurveWhite = qRgb(255, 255, 255);
// Positions in the scan settings record of the fields that tests overwrite before the program
// reads the file.
constexpr std::size_t kScanModeAt = 8;
constexpr std::size_t kHeadClassAt = 76;

// A workspace of these kinds from the published layout, its records changed by `edit`.
std::string Composed(ProgramSession& session, const std::vector<ViewKind>& kinds,
                     const std::function<void(WorkspaceRecords&)>& edit = {})
{
    // The file name is fixed, so a session composes one workspace; the edit reloads that file and
    // saves it over itself.
    const std::string path = WrittenFromThePublishedLayout(kinds, session.Folder(), "composed");
    if (edit) {
        WorkspaceRecords records(path);
        edit(records);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(records.Save(path));
    }
    return path;
}

// A Gaussian profile of the axis tables' 3241 samples, `width` degrees wide.
std::vector<float> GaussianProfile(double peak, double width)
{
    std::vector<float> values(3241);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // There are 18 samples to a degree: index 0 is -90, index 1620 is 0 and index 3240 is +90.
        // With a width of 3 the curve falls to half its peak about 3.5 degrees either side of the
        // middle.
        const double theta = static_cast<double>(i) / 18.0 - 90.0;
        values[i] = static_cast<float>(peak * std::exp(-theta * theta / (2.0 * width * width)));
    }
    return values;
}

// The menu item of this path as a person sees it when the menu opens.
QAction* MenuItem(const ProgramSession& session, const std::vector<std::string>& path)
{
    // Goes down one menu level for each name in the path and gives null as soon as a name is not
    // found. Callers can therefore tell an item that is absent from one that is merely disabled.
    QList<QAction*> actions = session.MainWindow()->menuBar()->actions();
    QAction* item = nullptr;
    for (const std::string& text : path) {
        item = nullptr;
        for (QAction* action : actions) {
            // The mnemonic sign and the shortcut after the tab are dropped before comparing, so
            // "&Recompute\tCtrl+R" matches "Recompute".
            if (action->text().remove('&').section('\t', 0, 0) == QString::fromStdString(text)) {
                item = action;
            }
        }
        if (item == nullptr) {
            return nullptr;
        }
        if (QMenu* menu = item->menu()) {
            // Handlers of this signal may fill the menu or update its marks and enabled states, so
            // it has to be sent before the actions are read.
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return item;
}

bool Offered(const ProgramSession& session, const std::vector<std::string>& path)
{
    // A missing item and a disabled one both give false; a test that must tell them apart calls
    // MenuItem itself.
    QAction* item = MenuItem(session, path);
    return item != nullptr && item->isEnabled();
}

bool Marked(const ProgramSession& session, const std::vector<std::string>& path)
{
    // False also when the item does not exist, so a check for an unmarked item does not prove that
    // it is in the menu.
    QAction* item = MenuItem(session, path);
    return item != nullptr && item->isChecked();
}

// The status pane whose text holds `part`; empty when none does.
std::string PaneWith(const ProgramSession& session, const std::string& part)
{
    // The first match among panes 0 to 7 wins. "Gain" also finds "MFD Gain 0 dB", which is why the
    // tests compare the whole text returned.
    for (int i = 0; i < 8; ++i) {
        const std::string text = session.StatusPane(i);
        if (text.find(part) != std::string::npos) {
            return text;
        }
    }
    return {};
}

// The zero lines of the profile panels of a Rectangular window, top to bottom: the lowest grid
// line of each panel.
std::vector<int> ZeroLines(const QImage& picture, int panels)
{
    const std::vector<int> lines = PlotProbe::LinesAcross(picture, {kGridRed, kCurveWhite});
    std::vector<int> zeros;
    for (int panel = 1; panel <= panels; ++panel) {
        // Panels are taken as equal shares of the height: a picture 401 rows high with two panels
        // has its bottoms at rows 200 and 401.
        const int bottom = picture.height() * panel / panels;
        int zero = -1;
        for (const int y : lines) {
            // Relies on the lines coming from top to bottom, so the last one above the panel's
            // bottom is kept. A panel without a line of its own gets the line of a panel above, or
            // -1 if there is none; callers detect this by comparing with the row where the panel
            // starts.
            zero = y < bottom ? y : zero;
        }
        zeros.push_back(zero);
    }
    return zeros;
}

// The width at half height, in pixels, of the curve in the top panel of Rectangular window 0.
int TopCurveWidth(const ProgramSession& session)
{
    const QImage picture = session.GrabView(0);
    const std::vector<int> zeros = ZeroLines(picture, 2);
    // Zero stands for a curve that cannot be measured yet, so tests wait for a positive width
    // before they use it as a reference. The split into two panels is fixed here, which ties this
    // helper to windows with two profiles.
    return zeros[0] > 0 ? PlotProbe::WidthAtHalfHeight(picture, kCurveWhite, 0, zeros[0]) : 0;
}

QDialog* ModelessDialog(const std::string& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // A hidden dialog counts as closed, so the same lookup serves to wait for a dialog to open
        // and to wait for it to go.
        if (dialog != nullptr && dialog->isVisible() && dialog->windowTitle().toStdString() == title) {
            return dialog;
        }
    }
    return nullptr;
}

QAbstractButton* ButtonOf(QWidget& dialog, const QString& text)
{
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // Buttons that are not visible are passed over, so a test can press only what a person
        // could see.
        if (button->isVisible() && button->text().remove('&') == text) {
            return button;
        }
    }
    return nullptr;
}

QLineEdit* EditOf(QWidget& dialog, UINT id)
{
    // Controls are found by their resource id through the CWnd that wraps the dialog. The result
    // is null when there is no wrapper, no such control, or a control that is not a line edit.
    CWnd* window = CWnd::FromWidget(&dialog);
    CWnd* control = window != nullptr ? window->GetDlgItem(static_cast<int>(id)) : nullptr;
    return control != nullptr ? qobject_cast<QLineEdit*>(control->Widget()) : nullptr;
}

// A modal dialog answered by `act`, which says whether it could.
ProgramSession::Answer Acting(const std::string& what, std::function<bool(QDialog&)> act)
{
    // The action runs later, when the dialog is open, so it is moved into the answer. Locals that
    // it captures by reference must outlive the menu command that opens the dialog.
    return {what, [act = std::move(act)](QWidget& modal) {
                auto* dialog = qobject_cast<QDialog*>(&modal);
                return dialog != nullptr && act(*dialog);
            }};
}

void SwitchMfdMode(ProgramSession& session)
{
    // The answer is lined up before the command, because the modal question opens while the
    // command is still running.
    session.Expect(ProgramSession::Answer::Button("Yes"));
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "MFD Mode"}));
    // Guards back(), which needs at least one recorded dialog.
    ASSERT_FALSE(session.Modals().empty());
    EXPECT_EQ(session.Modals().back().text, "This operation will reset all data views.\nDo you want to continue?");
}

TEST(ComputedCrossSections, ShowTheSectionsOfThe3DSetUntilTheirDialogCloses)
{
    ProgramSession session;
    // Axis profiles half as wide as the 3D set's scans: the sections through the set are wider.
    const std::string path = Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)}, [](WorkspaceRecords& records) {
        // Both axis profiles get the narrow curve, although the width is measured in the top panel
        // alone.
        for (const std::size_t axis : {0, 1}) {
            records.ReplaceFloats(WorkspaceRecords::kFirstAxisProfile + axis, GaussianProfile(180.0, 3.0));
        }
    });
    ASSERT_TRUE(session.Start({path}));
    ASSERT_TRUE(session.WaitUntil([&] { return TopCurveWidth(session) > 0; })) << "no curve";
    const int measured = TopCurveWidth(session);

    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Computed Cross Sections..."}));
    // This dialog is modeless, so no answer is lined up: the command returns and the dialog stays
    // open while the view is measured.
    ASSERT_TRUE(session.WaitUntil([] { return ModelessDialog("Computed Cross Sections") != nullptr; }));
    EXPECT_TRUE(Marked(session, {"Data Collection", "Computed Cross Sections..."}));
    // The sections should be about twice as wide, so half as wide again is a clear sign of the
    // switch: 40 px measured asks for more than 60, with about 80 expected.
    EXPECT_TRUE(session.WaitUntil([&] { return TopCurveWidth(session) > measured * 3 / 2; }))
        << "the curve keeps " << TopCurveWidth(session) << " px against " << measured << " px measured";

    QAbstractButton* close = ButtonOf(*ModelessDialog("Computed Cross Sections"), "Close");
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_TRUE(session.WaitUntil([] { return ModelessDialog("Computed Cross Sections") == nullptr; }));
    EXPECT_FALSE(Marked(session, {"Data Collection", "Computed Cross Sections..."}));
    // Back to the measured width within two pixels, which is far less than the change the sections
    // made.
    EXPECT_TRUE(session.WaitUntil([&] { return std::abs(TopCurveWidth(session) - measured) <= 2; }))
        << "the measured curve is not back: " << TopCurveWidth(session) << " px against " << measured;
}

// One scan mode: the value stored in the workspace, the menu item that must be offered, the one
// that must be refused, and the number of panels the window then shows.
struct ScanModeCase {
    const char* name;
    std::uint32_t mode;
    const char* offered;
    const char* refused;
    int panels;
};

class ScanMode : public ::testing::TestWithParam<ScanModeCase> {};

TEST_P(ScanMode, OnlyTheModeOfTheDataIsOfferedAndChoosingItKeepsItsPanels)
{
    const ScanModeCase& mode = GetParam();
    ProgramSession session;
    const std::string path = Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)}, [&](WorkspaceRecords& records) {
        // The mode is written into the file before the start, so the menu state checked below
        // comes from the loaded data and not from an earlier choice.
        records.PutField(WorkspaceRecords::kScanSettings, kScanModeAt, mode.mode, 4);
    });
    ASSERT_TRUE(session.Start({path}));
    EXPECT_FALSE(Offered(session, {"Data Collection", mode.refused}));
    EXPECT_TRUE(Marked(session, {"Data Collection", mode.offered}));
    // The item is marked already; choosing it again must neither clear the mark nor change the
    // panels.
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", mode.offered}));
    EXPECT_TRUE(Marked(session, {"Data Collection", mode.offered}));
    // Each panel shows its curve above its own zero line.
    EXPECT_TRUE(session.WaitUntil([&] {
        // One picture serves all panels of a try, so the zero lines and the curves belong to the
        // same drawing.
        const QImage picture = session.GrabView(0);
        const std::vector<int> zeros = ZeroLines(picture, mode.panels);
        int top = 0;
        for (const int zero : zeros) {
            // A missing zero line (-1) or one borrowed from the panel above is not below `top`, so
            // the try fails and is repeated. With zero lines at rows 190 and 390, the second panel
            // is searched from row 191 to 390.
            if (zero <= top || PlotProbe::WidthAtHalfHeight(picture, kCurveWhite, top, zero) == 0) {
                return false;
            }
            top = zero + 1;
        }
        return true;
    })) << "not " << mode.panels << " panels each with its curve";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScanMode,
    ::testing::Values(ScanModeCase{"Single", 0, "Single Axis", "Perpendicular Axes", 1},
                      ScanModeCase{"Perpendicular", 2, "Perpendicular Axes", "Single Axis", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MfdMode, AnsweredYesResetsTheDataToDecibelsAndOffRestoresTheGain)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)})}));
    ASSERT_EQ(PaneWith(session, "Gain"), "Gain 20 dB");
    // Taken before the switch, as the reference that shows whether the view was redrawn with other
    // data.
    const QImage before = session.GrabView(0);

    SwitchMfdMode(session);
    EXPECT_TRUE(Marked(session, {"Data Collection", "MFD Mode"}));
    EXPECT_EQ(PaneWith(session, "Gain"), "MFD Gain 0 dB");
    EXPECT_TRUE(Marked(session, {"Data Collection", "Units", "Decibel (dB)"}));
    // The relative unit must be gone from the menu, not just disabled, hence the test for null.
    EXPECT_EQ(MenuItem(session, {"Data Collection", "Units", "Relative (%)"}), nullptr);
    EXPECT_TRUE(Offered(session, {"Data Collection", "Integral Parameters..."}));
    EXPECT_FALSE(Offered(session, {"Data Collection", "Sensitivity..."}));
    EXPECT_FALSE(Offered(session, {"Data Collection", "Computed Cross Sections..."})) << "the 3D set is gone";
    EXPECT_TRUE(session.WaitUntil([&] { return session.GrabView(0) != before; })) << "the view kept the old data";

    // The same command switches the mode off, and the helper checks that the question is asked
    // again.
    SwitchMfdMode(session);
    EXPECT_FALSE(Marked(session, {"Data Collection", "MFD Mode"}));
    EXPECT_EQ(PaneWith(session, "Gain"), "Gain 20 dB");
    EXPECT_TRUE(Marked(session, {"Data Collection", "Units", "Relative (%)"}));
}

TEST(MfdMode, AnsweredNoChangesNothing)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)})}));
    session.Expect(ProgramSession::Answer::Button("No"));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "MFD Mode"}));
    EXPECT_FALSE(Marked(session, {"Data Collection", "MFD Mode"}));
    EXPECT_EQ(PaneWith(session, "Gain"), "Gain 20 dB");
    // Answering Yes takes this command away with the 3D set, so its presence shows that the set
    // was kept.
    EXPECT_TRUE(Offered(session, {"Data Collection", "Computed Cross Sections..."}));
}

TEST(IntegralParameters, StartFromTheWorkspaceAndOkPutsTheNewValuesInTheStatusBar)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)})}));
    // The dialog is opened in MFD mode, where the test above finds its command offered.
    SwitchMfdMode(session);
    std::string shownWavelength;
    std::string shownLimit;
    session.Expect(Acting("new integral parameters", [&](QDialog& dialog) {
        QLineEdit* wavelength = EditOf(dialog, IDC_WAVELENGTH);
        QLineEdit* limit = EditOf(dialog, IDC_ANGULAR_LIMIT);
        QAbstractButton* ok = ButtonOf(dialog, "OK");
        if (wavelength == nullptr || limit == nullptr || ok == nullptr) {
            return false;
        }
        // The starting texts are copied before the edits are overwritten, and compared once the
        // command has returned.
        shownWavelength = wavelength->text().toStdString();
        shownLimit = limit->text().toStdString();
        wavelength->setText("1550");
        limit->setText("30");
        ok->click();
        return true;
    }));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Integral Parameters..."}));
    // Compared as numbers, so the dialog may write 1310 or 1310.0; the status bar texts below are
    // compared to the letter.
    EXPECT_EQ(std::stod(shownWavelength), 1310.0);
    EXPECT_EQ(std::stod(shownLimit), 40.0);
    EXPECT_EQ(PaneWith(session, " nm"), "1550.0 nm");
    EXPECT_EQ(PaneWith(session, "Angular Limit"), "\u00B1Angular Limit: 30.00\u00B0");
}

TEST(Sensitivity, ShowsTheWorkspacesGainOffersNoOkAndCancelKeepsIt)
{
    ProgramSession session;
    // A head of class 0 shows its gain in the class 0 field.
    const std::string path = Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)}, [](WorkspaceRecords& records) {
        records.PutField(WorkspaceRecords::kScanSettings, kHeadClassAt, 0, 4);
    });
    // The expected gain is read from the workspace file itself, two bytes at offset 2, so the test
    // does not depend on which gain the published layout holds.
    const std::uint32_t gain = LittleEndianAt(WorkspaceRecords(path).Payload(WorkspaceRecords::kScanSettings), 2, 2);
    ASSERT_TRUE(session.Start({path}));
    std::string shownGain;
    // Starts as true, so the test fails if the dialog never appears and the answer is not run.
    bool okOffered = true;
    session.Expect(Acting("a look, then Cancel", [&](QDialog& dialog) {
        QLineEdit* edit = EditOf(dialog, IDC_GAIN_CLASS0);
        if (edit != nullptr && edit->isVisible()) {
            shownGain = edit->text().toStdString();
        }
        QAbstractButton* ok = ButtonOf(dialog, "OK");
        QAbstractButton* cancel = ButtonOf(dialog, "Cancel");
        if (cancel == nullptr) {
            return false;
        }
        // OK may be absent or disabled; both count as not offered.
        okOffered = ok != nullptr && ok->isEnabled();
        cancel->click();
        return true;
    }));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Sensitivity..."}));
    EXPECT_EQ(shownGain, std::to_string(gain));
    EXPECT_FALSE(okOffered);
    EXPECT_EQ(PaneWith(session, "Gain"), "Gain " + std::to_string(gain) + " dB");
}

TEST(DisplayUnits, EachRedrawsTheWindowsAndTakesTheMark)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR), KindByCommand(ID_NEW_POLAR)})}));
    const std::vector<std::string> units = {"Relative (%)", "Counts", "Intensity (W/sr)"};
    ASSERT_TRUE(Marked(session, {"Data Collection", "Units", units[0]}));
    std::vector<QImage> pictures = {session.GrabView(0), session.GrabView(1)};
    // The unit in force at the start comes last, so each step is a real change: from 0 to 1, to 2,
    // and back to 0.
    for (std::size_t chosen : {1, 2, 0}) {
        ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Units", units[chosen]})) << units[chosen];
        for (std::size_t each = 0; each < units.size(); ++each) {
            // All three marks are read after each choice, which proves that the new mark also
            // cleared the old one.
            EXPECT_EQ(Marked(session, {"Data Collection", "Units", units[each]}), each == chosen) << units[each];
        }
        for (std::size_t window = 0; window < 2; ++window) {
            EXPECT_TRUE(session.WaitUntil([&] { return session.GrabView(window) != pictures[window]; }))
                << units[chosen] << " left window " << window << " as it was";
            // The next unit is compared with this picture and not with the first one, so returning
            // to the starting unit also counts as a change.
            pictures[window] = session.GrabView(window);
        }
    }
}

TEST(Recompute, RedrawsEveryWindowAsItWas)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR), KindByCommand(ID_NEW_POLAR)})}));
    // The reference pictures are taken only once the curve stands; an earlier grab could hold an
    // unfinished window.
    ASSERT_TRUE(session.WaitUntil([&] { return TopCurveWidth(session) > 0; }));
    const QImage rectangular = session.GrabView(0);
    const QImage polar = session.GrabView(1);
    // The command is given by its key and then by its menu item, and the windows must afterwards
    // match the earlier pictures exactly.
    session.PressKey("Ctrl+R");
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Recompute"}));
    EXPECT_TRUE(session.WaitUntil([&] { return session.GrabView(0) == rectangular; })) << "Rectangular View";
    EXPECT_TRUE(session.WaitUntil([&] { return session.GrabView(1) == polar; })) << "Polar View";
}

TEST(WindowTile, SharesTheAreaWithoutOverlapAndEveryWindowDraws)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    for (const char* key : {"F3", "F7", "F12"}) {
        session.PressKey(key);
    }
    ASSERT_EQ(session.Windows().size(), 4u);
    ASSERT_TRUE(session.ChooseMenu({"Window", "Tile"}));
    const auto windows = session.Windows();
    // The viewport is the area that the windows are laid out in, so its rectangle and their
    // placements share one origin.
    const QRect area = qobject_cast<QMdiArea*>(session.MainWindow()->centralWidget())->viewport()->rect();
    long covered = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_TRUE(area.contains(windows[i].placement)) << windows[i].caption;
        covered += static_cast<long>(windows[i].placement.width()) * windows[i].placement.height();
        // Starting at i + 1 compares each pair once: six pairs for four windows.
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            EXPECT_FALSE(windows[i].placement.intersects(windows[j].placement))
                << windows[i].caption << " overlaps " << windows[j].caption;
        }
    }
    // As the windows lie inside the area and do not overlap, the sum of their sizes is the area
    // they cover. A tenth may stay free: an area of 1000 by 600 needs at least 540000 pixels
    // covered.
    EXPECT_GE(covered, static_cast<long>(area.width()) * area.height() * 9 / 10);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A view that drew nothing has a single colour.
        EXPECT_GT(Pixels::DistinctColours(session.GrabView(i)), 1) << windows[i].caption;
    }
}

QWidget* GlArea(const ProgramSession& session, std::size_t index)
{
    for (QWidget* child : session.Windows().at(index).view->findChildren<QWidget*>()) {
        // The class is matched by name through Qt's meta-object, so its header is not needed here.
        if (child->inherits("QGLWidget") && child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    // Qt names the button that changed apart from the buttons held: a move changes none, and a
    // release no longer counts the left button as held, so the caller passes NoButton there.
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(&widget, &event);
}

// How many pixels differ between two pictures of one size, against how many the first draws
// off its background (the colour of its corner).
double ChangedShareOfTheDrawing(const QImage& before, const QImage& after)
{
    // Pictures that cannot be compared count as wholly changed.
    if (before.size() != after.size() || before.isNull()) {
        return 1.0;
    }
    const double area = static_cast<double>(before.width()) * before.height();
    const double drawn = std::round(area * (1.0 - Pixels::ShareOf(before, before.pixel(0, 0))));
    // Measured against the drawing and not the window, so a small scene on a wide background still
    // counts. In a picture of 200 by 100 with 90 % background, 2000 pixels are drawn, and 600
    // differing ones give 0.3. The floor of 1 avoids dividing by zero for a blank picture.
    return static_cast<double>(Pixels::Differing(before, after)) / std::max(drawn, 1.0);
}

class SceneDrag : public ::testing::TestWithParam<ViewKind> {};

TEST_P(SceneDrag, TurnsThePicture)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {GetParam()})}));
    QWidget* area = GlArea(session, 0);
    ASSERT_NE(area, nullptr);
    // More than eight colours mean that the scene is there; a blank first picture would make any
    // later drawing look like a turn.
    ASSERT_TRUE(session.WaitUntil([&] { return Pixels::DistinctColours(session.GrabView(0)) > 8; }));
    const QImage before = session.GrabView(0);
    const QPoint middle = area->rect().center();
    SendMouse(*area, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    // The pointer moves in ten small steps, as a hand would move it, and ends at (80, 30) from the
    // middle. The release comes at that same point and adds no movement.
    for (int step = 1; step <= 10; ++step) {
        SendMouse(*area, QEvent::MouseMove, middle + QPoint(8 * step, 3 * step), Qt::LeftButton);
    }
    SendMouse(*area, QEvent::MouseButtonRelease, middle + QPoint(80, 30), Qt::NoButton);
    EXPECT_TRUE(session.WaitUntil([&] { return ChangedShareOfTheDrawing(before, session.GrabView(0)) > 0.3; }))
        << "the picture stayed as it was";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneDrag,
                         ::testing::Values(KindByCommand(ID_NEW_3D_POLAR), KindByCommand(ID_NEW_3D_RECTANGULAR), KindByCommand(ID_NEW_TOPOGRAPHIC)),
                         ViewKindName());

// OK in a dialog whose edits `fill` sets, text by control.
ProgramSession::Answer Filled(const std::string& what, std::vector<std::pair<UINT, std::string>> fill)
{
    return Acting(what, [fill = std::move(fill)](QDialog& dialog) {
        QAbstractButton* ok = ButtonOf(dialog, "OK");
        for (const auto& [id, text] : fill) {
            QLineEdit* edit = EditOf(dialog, id);
            if (edit == nullptr || ok == nullptr) {
                // Returning false reports that the dialog lacks a control; OK is then not pressed,
                // though edits filled earlier keep their new text.
                return false;
            }
            edit->setText(QString::fromStdString(text));
        }
        ok->click();
        return true;
    });
}

TEST(ZoomAngle, OkShowsTheChosenRangeAcrossThePlot)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)})}));
    ASSERT_TRUE(session.WaitUntil([&] { return TopCurveWidth(session) > 0; })) << "no curve";
    const int whole = TopCurveWidth(session);
    // A third of the full 180 degrees: the curve three times as wide.
    session.Expect(Filled("a range of 60 degrees", {{IDC_ZOOM_RANGE, "60"}}));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Zoom Angle..."}));
    // A tenth either way is allowed: a curve 40 px wide before must measure from 108 to 132 px.
    EXPECT_TRUE(session.WaitUntil([&] { return std::abs(TopCurveWidth(session) - 3 * whole) <= 3 * whole / 10; }))
        << "the curve is " << TopCurveWidth(session) << " px wide at half its height, " << whole << " px before";
}

// Position of the total power in the scan settings record, written as a float.
constexpr std::size_t kTotalPowerAt = 68;

// The numbers after "name: " on the lines of an ASCII export that start with `name`.
std::vector<double> ExportedNumbers(const std::string& path, const std::string& name)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<double> numbers;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t colon = line.find(": ");
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. In "Total power: 2.5" the colon is at 11 and the number is read from 13;
        // strtod stops at whatever text follows it.
        if (line.rfind(name, 0) == 0 && colon != std::string::npos) {
            numbers.push_back(std::strtod(line.c_str() + colon + 2, nullptr));
        }
    }
    return numbers;
}

// Reference Power answered with `power`, then the workspace exported as ASCII to `name`.
std::string ExportedAtReferencePower(ProgramSession& session, const std::string& power, const std::string& name)
{
    session.Expect(Filled("a reference power of " + power, {{IDC_REFERENCE_POWER, power}}));
    EXPECT_TRUE(session.ChooseMenu({"Data Collection", "Reference Power..."}));
    // The name must be new for each export, since the wait below ends as soon as a file of that
    // name exists.
    const std::string path = session.PathOf(name);
    session.Expect(ProgramSession::Answer::File(path, "ASCII"));
    EXPECT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    EXPECT_TRUE(session.WaitUntil([&] { return std::filesystem::exists(path); })) << path;
    return path;
}

TEST(ReferencePower, ScalesThePowerInEveryConeOfThePowerWindow)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_POWER)}, [](WorkspaceRecords& records) {
        // A known total of 1 makes the reference powers below plain factors.
        records.PutFloatField(WorkspaceRecords::kScanSettings, kTotalPowerAt, 1.0F);
    })}));
    const std::string atOne = ExportedAtReferencePower(session, "1", "at-one.asc");
    const std::string atTwoAndAHalf = ExportedAtReferencePower(session, "2.5", "at-two-and-a-half.asc");
    // Comparing whole lists also checks that the export has exactly one such line.
    EXPECT_EQ(ExportedNumbers(atTwoAndAHalf, "Total power"), std::vector<double>{2.5});
    const std::vector<double> cones = ExportedNumbers(atOne, "Power in");
    const std::vector<double> scaled = ExportedNumbers(atTwoAndAHalf, "Power in");
    ASSERT_FALSE(cones.empty());
    ASSERT_EQ(scaled.size(), cones.size());
    for (std::size_t k = 0; k < cones.size(); ++k) {
        // Cones near zero would agree with any factor, so each must hold some power before the
        // scaling is judged.
        EXPECT_GT(cones[k], 0.01) << "cone " << k;
        EXPECT_NEAR(scaled[k], 2.5 * cones[k], 1e-5) << "cone " << k;
    }
}

struct PanelPeak {
    // Signed: negative when the peak stands left of the middle.
    double degrees;
    // The height of the curve's top above the zero line, as a share of the panel's height.
    double height;
    // How far from the peak, in degrees, the curve still stands above a tenth of the panel.
    double spread;
};

// The columns of the panel where the curve stands above a tenth of its height.
std::vector<int> StandingColumns(const QImage& panel)
{
    std::vector<int> columns;
    // The panel picture ends just above its zero line, so a tenth is counted up from the bottom:
    // with 200 rows, only rows 0 to 179 are searched.
    const int standing = panel.height() - panel.height() / 10;
    for (int x = 0; x < panel.width(); ++x) {
        for (int y = 0; y < standing; ++y) {
            // The mask leaves out the alpha byte, which may differ between picture formats.
            if ((panel.pixel(x, y) & 0xFFFFFFu) == (kCurveWhite & 0xFFFFFFu)) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// Where the curve of each panel of a Rectangular window peaks, in degrees from the middle of the
// angle axis: its vertical grid lines run from -90 to +90 degrees.
std::vector<PanelPeak> PanelPeaks(const QImage& picture, int panels)
{
    std::vector<PanelPeak> peaks;
    const std::vector<int> zeros = ZeroLines(picture, panels);
    int top = 0;
    for (const int zero : zeros) {
        // The height is kept at 1 or more because the zero line is checked only afterwards and may
        // be -1 or above `top`.
        const QImage panel = picture.copy(0, top, picture.width(), std::max(zero - top, 1));
        const std::vector<int> grid = PlotProbe::LinesDown(panel, kGridRed);
        if (zero <= top || grid.size() < 2) {
            // One unreadable panel empties the whole result, so FarthestStandingPeak gives -1 and
            // the waiting tests try again.
            return {};
        }
        top = zero + 1;
        const std::optional<int> highest = PlotProbe::TopRowOf(panel, kCurveWhite, 0, panel.height() - 3);
        if (!highest) {
            // A flat curve keeps its place in the list with height 0, which FarthestStandingPeak
            // passes over.
            peaks.push_back({0.0, 0.0, 0.0});
            continue;
        }
        // The top of a curve can be several pixels wide, so the peak is taken midway between the
        // first and last curve pixel of its highest row.
        int left = -1;
        int right = -1;
        for (int x = 0; x < panel.width(); ++x) {
            if ((panel.pixel(x, *highest) & 0xFFFFFFu) == (kCurveWhite & 0xFFFFFFu)) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        const double middle = (grid.front() + grid.back()) / 2.0;
        // With the outer grid lines at columns 40 and 400, a pixel is half a degree and the middle
        // is column 220; a top from 259 to 261 then peaks at 20 degrees.
        const double perPixel = 180.0 / (grid.back() - grid.front());
        double spread = 0.0;
        for (const int x : StandingColumns(panel)) {
            spread = std::max(spread, std::fabs(x - (left + right) / 2.0) * perPixel);
        }
        peaks.push_back({((left + right) / 2.0 - middle) * perPixel,
                         static_cast<double>(panel.height() - *highest) / panel.height(), spread});
    }
    return peaks;
}

// How far from the middle the highest standing curve of the panels peaks; -1 when none stands.
double FarthestStandingPeak(const ProgramSession& session)
{
    double farthest = -1.0;
    for (const PanelPeak& peak : PanelPeaks(session.GrabView(0), 2)) {
        // A section that misses the beam leaves a low curve whose peak says nothing, so curves up
        // to a fifth of the panel are ignored. Peaks at 20 degrees with height 0.8 and at 0 with
        // height 0.1 give 20.
        farthest = peak.height > 0.2 ? std::max(farthest, std::fabs(peak.degrees)) : farthest;
    }
    return farthest;
}

// The sections through a direction 20 degrees off the axis at azimuth 0: the one that passes
// the far field's axis shows its peak 20 degrees from the middle.
TEST(ComputedCrossSections, ThroughAUserDirectionShowTheBeamAsFarFromTheMiddleAsItsTheta)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_RECTANGULAR)})}));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Computed Cross Sections..."}));
    ASSERT_TRUE(session.WaitUntil([] { return ModelessDialog("Computed Cross Sections") != nullptr; }));
    // Beside the window, so that its picture shows whole.
    QDialog& dialog = *ModelessDialog("Computed Cross Sections");
    dialog.move(session.MainWindow()->geometry().center());
    // Through the centroid, on the axis, every section peaks in the middle.
    EXPECT_TRUE(session.WaitUntil([&] {
        const double farthest = FarthestStandingPeak(session);
        // The lower bound matters: -1, meaning that no curve stands, would otherwise pass as close
        // to the middle.
        return farthest >= 0.0 && farthest < 2.0;
    })) << "through the centroid the peak stands " << FarthestStandingPeak(session) << "° from the middle";

    QAbstractButton* user = ButtonOf(dialog, "3D User Defined");
    QLineEdit* theta = EditOf(dialog, IDC_USER_THETA);
    QLineEdit* phi = EditOf(dialog, IDC_USER_PHI);
    QAbstractButton* display = ButtonOf(dialog, "Display Profiles");
    ASSERT_TRUE(user != nullptr && theta != nullptr && phi != nullptr && display != nullptr);
    // The direction is chosen first, then its angles are typed, and the display button comes last
    // to apply them.
    user->click();
    theta->setText("20");
    phi->setText("0");
    display->click();
    EXPECT_TRUE(session.WaitUntil([&] { return std::fabs(FarthestStandingPeak(session) - 20.0) <= 2.0; }))
        << "the peak stands " << FarthestStandingPeak(session) << "° from the middle";
    // Each section meets the beam once: the curve stands only about its peak.
    for (const PanelPeak& peak : PanelPeaks(session.GrabView(0), 2)) {
        EXPECT_LT(peak.spread, 15.0) << "a curve peaking at " << peak.degrees << "° still stands " << peak.spread
                                     << "° from its peak";
    }
}

// A level added at 30 % in white: a white band of the legend and a ring of the map between 30 %
// and the next level up.
TEST(ClipLevels, OkDrawsTheAddedLevelOnTheMap)
{
    const QRgb white = qRgb(255, 255, 255);
    ProgramSession session;
    ASSERT_TRUE(session.Start({Composed(session, {KindByCommand(ID_NEW_TOPOGRAPHIC)})}));
    ASSERT_TRUE(session.WaitUntil([&] { return DataOnScreen::ShowsTopographicMap(session.GrabView(0)); }));
    // The map may hold white pixels before the level is added, so the later count is compared with
    // this one.
    const int before = DataOnScreen::CountColour(session.GrabView(0), white);
    session.Expect(Acting("a level at 30 %, then OK", [](QDialog& dialog) {
        QLineEdit* level = EditOf(dialog, IDC_CLIP_LEVEL);
        QAbstractButton* add = ButtonOf(dialog, "Add");
        QAbstractButton* ok = ButtonOf(dialog, "OK");
        if (level == nullptr || add == nullptr || ok == nullptr) {
            return false;
        }
        level->setText("30");
        // Add puts the typed level in the list, and OK then closes the dialog with it.
        add->click();
        ok->click();
        return true;
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Clip Level ..."}));
    // The margin asks for a real band and ring, more than a few stray white pixels could make up.
    constexpr int kBandAndRing = 300;
    EXPECT_TRUE(session.WaitUntil([&] { return DataOnScreen::CountColour(session.GrabView(0), white) > before + kBandAndRing; }))
        << DataOnScreen::CountColour(session.GrabView(0), white) << " white pixels, " << before << " before";
}

} // namespace
