// Dialog boxes and typed text as a person meets them: what is asked for opens, what is typed is
// kept or refused with a word, and nothing changes behind the user's back.
#include "acceptance/PdfPictures.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "support/KeyboardText.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/CWnd.h"
#include "resources/BeamStatisticsIds.h"
#include "resources/DialogIds.h"
#include "win32/MessageBoxStyles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using Answer = ProgramSession::Answer;

// The control of a dialog with that id.
template <typename Widget>
Widget* ControlOf(QWidget& dialog, UINT id)
{
    for (Widget* child : dialog.findChildren<Widget*>()) {
        const CWnd* control = CWnd::FromWidget(child);
        if (control != nullptr && control->GetDlgCtrlID() == id) {
            return child;
        }
    }
    return nullptr;
}

// An answer of steps run on the open dialog; false when a control is missing.
Answer Steps(const std::string& what, std::function<bool(QWidget&)> steps)
{
    return {what, std::move(steps)};
}

// Picks an item of a combo box with a click in its open list, as a person does.
bool ChooseFromList(QComboBox& combo, const QString& text)
{
    const int row = combo.findText(text);
    if (row < 0) {
        return false;
    }
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return combo.currentText() == text;
}

// Presses OK once the answer has returned, so that a box OK opens is answered (as unexpected) by
// the session; a dialog that OK left open is then cancelled.
bool ClickOk(QWidget& dialog)
{
    auto* ok = ControlOf<QAbstractButton>(dialog, IDOK);
    auto* cancel = ControlOf<QAbstractButton>(dialog, IDCANCEL);
    if (ok == nullptr || cancel == nullptr) {
        return false;
    }
    QTimer::singleShot(0, &dialog, [&dialog, ok, cancel] {
        ok->click();
        if (dialog.isVisible()) {
            cancel->click();
        }
    });
    return true;
}

int UnexpectedModals(const ProgramSession& session)
{
    const auto& seen = session.Modals();
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [](const auto& modal) { return !modal.expected; }));
}

TEST(About, OpensFromTheHelpMenuAndFromTheToolbar)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // The sunken box at its top left shows the program's icon in colour.
    int colouredPixels = 0;
    session.Expect({"a look at the icon", [&](QWidget& modal) {
                        for (QLabel* label : modal.findChildren<QLabel*>()) {
                            if (label->frameShadow() != QFrame::Sunken) {
                                continue;
                            }
                            const QImage shown = label->grab().toImage();
                            for (int y = 0; y < shown.height(); ++y) {
                                for (int x = 0; x < shown.width(); ++x) {
                                    colouredPixels += QColor(shown.pixel(x, y)).saturation() > 100 ? 1 : 0;
                                }
                            }
                        }
                        auto* dialog = qobject_cast<QDialog*>(&modal);
                        if (dialog != nullptr) {
                            dialog->reject();
                        }
                        return dialog != nullptr;
                    }});
    EXPECT_TRUE(session.ChooseMenu({"Help", "About Tessarine..."})) << "the menu item is greyed";
    session.Expect(Answer::Button("OK"));
    EXPECT_TRUE(session.ClickToolButton(ID_APP_ABOUT)) << "the toolbar button is greyed";
    const auto& seen = session.Modals();
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& modal) { return modal.title == "About Tessarine"; }),
              2);
    EXPECT_GT(colouredPixels, 50);
}

struct BitmapRow {
    const char* name;
    // Brings the sample's windows to what the picture is taken of.
    std::function<void(ProgramSession&)> arrange;
};

std::ostream& operator<<(std::ostream& out, const BitmapRow& row)
{
    return out << row.name;
}

class SaveAsBitmap : public ::testing::TestWithParam<BitmapRow> {};

// File > Save As, type Bitmap: the picture is the main window below its menu bar as the screen
// shows it.
TEST_P(SaveAsBitmap, ThePictureShowsTheWindowAsItIsOnTheScreen)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    GetParam().arrange(session);
    const std::string path = session.PathOf("window.bmp");
    session.Expect(Answer::File(path, "Bitmap"));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return !QImage(QString::fromStdString(path)).isNull(); })) << path;
    const QImage saved = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not read the screen";
    const QRect area = MainClientArea(session);
    ASSERT_EQ(saved.size(), area.size());
    // A greyed picture differs in every text, icon and title bar (thousands of pixels), a scene
    // window drawn over the one in front of it in all of its picture; the window as it shows
    // differs nowhere.
    const long differing = Pixels::Differing(saved, screen.copy(area));
    EXPECT_LT(differing, 100) << differing << " pixels differ";
}

// Window > 1 brings the Rectangular window in front of the 3D Polar one.
void ThreeDPolarBehindTheRectangularWindow(ProgramSession& session)
{
    session.PressKey("F4");
    session.Settle();
    ASSERT_EQ(session.Windows().size(), 2u);
    ASSERT_TRUE(session.ChooseMenu({"Window", "1 " + session.Windows()[0].caption}));
    ASSERT_TRUE(session.Windows()[0].active);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SaveAsBitmap,
    ::testing::Values(BitmapRow{"TheSampleAsItOpens", [](ProgramSession&) {}},
                      BitmapRow{"ASceneWindowBehindAnother", ThreeDPolarBehindTheRectangularWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// Edit > Copy with the 3D Polar window behind the Rectangular one: the clipboard holds the
// Rectangular view as the screen shows it, none of the scene behind it.
TEST(CopyAWindowInFrontOfAScene, PutsTheViewAsItShowsOnTheClipboard)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ASSERT_NO_FATAL_FAILURE(ThreeDPolarBehindTheRectangularWindow(session));
    ASSERT_TRUE(session.ChooseMenu({"Edit", "Copy"}));
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not read the screen";
    const QWidget* view = session.Windows().at(0).view;
    const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
    ASSERT_EQ(copied.size(), area.size());
    const long differing = Pixels::Differing(copied, screen.copy(area));
    EXPECT_LT(differing, 100) << differing << " pixels differ";
}

// File > Print to a PDF file with the 3D Polar window behind the Rectangular one: where the
// Rectangular view stands, the page shows it as the screen does, none of the scene behind it.
TEST(PrintAWindowInFrontOfAScene, PrintsTheViewAsItShows)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ASSERT_NO_FATAL_FAILURE(ThreeDPolarBehindTheRectangularWindow(session));
    const std::string path = session.PathOf("printed.pdf");
    session.Expect(Answer::PrintToFile(path));
    ASSERT_TRUE(session.ChooseMenu({"File", "Print..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return fs::exists(path) && fs::file_size(path) > 1000; })) << path;
    const QImage printed = LargestPdfPicture(path, session.PathOf("picture"));
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not read the screen";
    const QRect area = MainClientArea(session);
    ASSERT_EQ(printed.size(), area.size()) << "the page holds no picture of the window";
    const QWidget* view = session.Windows().at(0).view;
    const QRect front = QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).intersected(area);
    const QRect onThePage = front.translated(-area.topLeft());
    // The scene drawn over the view differs in most of its blocks.
    const long apart = BlocksApart(printed.copy(onThePage), screen.copy(front).convertToFormat(QImage::Format_RGB32));
    EXPECT_LT(apart, front.width() * front.height() / 64 / 100) << apart << " blocks differ";
}

TEST(Notes, CharactersTheFileCannotHoldAreRefusedWithAWordInTheStatusBar)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F12");
    session.Settle();
    ASSERT_EQ(session.Windows().size(), 2u);
    auto* edit = session.Windows().back().view->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    TypeCharacters(edit, QString::fromUtf8("1 \u00b5m, \u03b8"));
    session.Settle();
    EXPECT_NE(session.StatusPane(0).find("\u03b8"), std::string::npos) << session.StatusPane(0);
    TypeCharacters(edit, QString::fromUtf8(" = 5\u00b0 \u2713"));
    session.Settle();
    EXPECT_NE(session.StatusPane(0).find("\u2713"), std::string::npos) << session.StatusPane(0);
    EXPECT_EQ(edit->toPlainText().toStdString(), "1 \u00b5m,  = 5\u00b0 ");
}

// Types a unit no list holds into a unit box and presses Enter, then opens the box again: the
// unit, the box's list and the value beside it are as they were.
void TypeIntoUnitBox(ProgramSession& session, const std::string& command, UINT unitBox, int units, UINT valueEdit)
{
    std::string unitBefore;
    std::string valueBefore;
    session.Expect(Steps("type into the unit box", [&](QWidget& dialog) {
        auto* box = ControlOf<QComboBox>(dialog, unitBox);
        auto* value = ControlOf<QLineEdit>(dialog, valueEdit);
        if (box == nullptr || value == nullptr) {
            return false;
        }
        unitBefore = box->currentText().toStdString();
        valueBefore = value->text().toStdString();
        box->setFocus();
        QTest::keyClicks(box, "Fortnights");
        QTest::keyClick(box, Qt::Key_Return);
        return !dialog.isVisible() || ClickOk(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", command}));
    session.Settle();
    session.Expect(Steps("read the unit box", [&](QWidget& dialog) {
        auto* box = ControlOf<QComboBox>(dialog, unitBox);
        auto* value = ControlOf<QLineEdit>(dialog, valueEdit);
        if (box == nullptr || value == nullptr) {
            return false;
        }
        EXPECT_EQ(box->count(), units) << command;
        EXPECT_EQ(box->currentText().toStdString(), unitBefore) << command;
        EXPECT_EQ(value->text().toStdString(), valueBefore) << command;
        return ClickOk(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", command}));
    session.Settle();
}

TEST(TimeStatistics, UnitBoxesTakeNoTypedText)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F8");
    session.Settle();
    TypeIntoUnitBox(session, "Axes...", IDC_TS_X_UNITS, 4, IDC_TS_X_MAX);
    TypeIntoUnitBox(session, "Timing...", IDC_TS_RATE_UNIT, 3, IDC_TS_RATE);
    TypeIntoUnitBox(session, "Timing...", IDC_TS_DURATION_UNIT, 4, IDC_TS_DURATION);
    EXPECT_EQ(UnexpectedModals(session), 0);
}

// A field that the chosen parameter hides plays no part in OK.
TEST(TimeStatistics, AHiddenFieldDoesNotStopOk)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F8");
    session.Settle();
    session.Expect(Steps("user angle, then a parameter without one", [](QWidget& dialog) {
        auto* names = ControlOf<QComboBox>(dialog, IDC_TSP_PARAMETER);
        auto* user = ControlOf<QAbstractButton>(dialog, IDC_TSP_CLIP_USER);
        auto* value = ControlOf<QLineEdit>(dialog, IDC_TSP_USER_VALUE);
        if (names == nullptr || user == nullptr || value == nullptr || !ChooseFromList(*names, "Amplitude")) {
            return false;
        }
        QTest::mouseClick(user, Qt::LeftButton);
        value->selectAll();
        QTest::keyClicks(value, "-30");
        if (!ChooseFromList(*names, "Angular Centroid") || value->isVisible()) {
            return false;
        }
        return ClickOk(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Parameters..."}));
    session.Settle();
    EXPECT_EQ(UnexpectedModals(session), 0) << "OK was refused";
    const auto windows = session.Windows();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](const auto& window) {
        return window.caption.find("Angular Centroid") != std::string::npos;
    })) << windows.back().caption;
}

// Y Min above Y Max typed with Y Auto on (as a new window has it) is refused with the box's
// word, and the chart keeps the range it showed.
TEST(TimeStatistics, AxesRefuseATypedYMinAboveYMax)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F8");
    session.Settle();
    const QImage before = session.GrabView(1);
    bool automatic = false;
    session.Expect(Steps("Y from 5 to 1", [&](QWidget& dialog) {
        auto* yAuto = ControlOf<QAbstractButton>(dialog, IDC_TS_Y_AUTO);
        auto* yMin = ControlOf<QLineEdit>(dialog, IDC_TS_Y_MIN);
        auto* yMax = ControlOf<QLineEdit>(dialog, IDC_TS_Y_MAX);
        if (yAuto == nullptr || yMin == nullptr || yMax == nullptr) {
            return false;
        }
        automatic = yAuto->isChecked();
        yMin->selectAll();
        QTest::keyClicks(yMin, "5");
        yMax->selectAll();
        QTest::keyClicks(yMax, "1");
        return ClickOk(dialog);
    }));
    session.Expect(Answer::Button("OK"));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Axes..."}));
    session.Settle();
    EXPECT_TRUE(automatic);
    const auto& seen = session.Modals();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& modal) {
        return modal.title == "Parameter error" && modal.text.find("Y Variable") != std::string::npos;
    })) << "no word from the box";
    EXPECT_EQ(UnexpectedModals(session), 0);
    EXPECT_EQ(Pixels::Differing(before, session.GrabView(1)), 0) << "the chart changed";
}

// The Beam Statistics log path is stored as every stored text is, in Windows-1252, and read back
// the same way.
TEST(BeamStatistics, TheLogPathIsStoredAndReadInTheEncodingOfEveryStoredText)
{
    const std::string logName = "caf\u00e9.plg";
    std::string workspace;
    {
        ProgramSession session;
        ASSERT_TRUE(session.Start({TAV_SAMPLE}));
        session.PressKey("F7");
        session.Settle();
        const std::string logPath = session.PathOf(logName);
        session.Expect(Steps("log to a file whose name is not ASCII", [&](QWidget& dialog) {
            auto* toFile = ControlOf<QAbstractButton>(dialog, IDC_LOG_FILE);
            auto* path = ControlOf<QLineEdit>(dialog, IDC_LOG_PATH);
            if (toFile == nullptr || path == nullptr) {
                return false;
            }
            QTest::mouseClick(toFile, Qt::LeftButton);
            path->setFocus();
            path->selectAll();
            TypeCharacters(path, QString::fromStdString(logPath));
            return ClickOk(dialog);
        }));
        ASSERT_TRUE(session.ChooseMenu({"Options", "Parameters..."}));
        session.Settle();
        SaveWorkspaceAs(session, session.PathOf("logging.kvd"));
        session.Settle();
        std::ostringstream bytes;
        bytes << std::ifstream(session.PathOf("logging.kvd"), std::ios::binary).rdbuf();
        workspace = bytes.str();
        EXPECT_NE(workspace.find(session.Folder() + "/caf\xe9.plg"), std::string::npos) << "the path in Windows-1252";
        EXPECT_EQ(UnexpectedModals(session), 0);
    }
    ProgramSession session;
    std::ofstream(session.PathOf("logging.kvd"), std::ios::binary) << workspace;
    ASSERT_TRUE(session.Start({session.PathOf("logging.kvd")}));
    const auto windows = session.Windows();
    const auto beamStatistics = std::find_if(windows.begin(), windows.end(),
                                             [](const auto& window) { return KindOf(window) == "BeamStatistics"; });
    ASSERT_NE(beamStatistics, windows.end());
    ASSERT_TRUE(session.ClickWindow(static_cast<std::size_t>(beamStatistics - windows.begin())));
    std::string shown;
    session.Expect(Steps("read the log path", [&](QWidget& dialog) {
        auto* path = ControlOf<QLineEdit>(dialog, IDC_LOG_PATH);
        auto* box = qobject_cast<QDialog*>(&dialog);
        if (path == nullptr || box == nullptr) {
            return false;
        }
        shown = path->text().toStdString();
        box->reject();
        return true;
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Parameters..."}));
    session.Settle();
    EXPECT_EQ(shown.substr(shown.rfind('/') + 1), logName);
}

} // namespace
