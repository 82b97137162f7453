/*
 * Drives the document's dialogs through their controls and checks what they show, which values
 * they accept and what they leave behind. A modal dialog blocks in DoModal, so its
 * ScriptedDialogDriver has to exist before that call; the driver's callback reads the controls and
 * ends the dialog with IDOK or IDCANCEL. The modeless replay and cross-section dialogs are opened
 * by a command on the shared document, which hands out a pointer to them while their mode lasts
 * and null afterwards. Message boxes land in boxes.shown, and its size tells whether a value was
 * refused.
 */
#include "document/BrimlowDoc.h"
#include "document/dialogs/AzimuthScansDlg.h"
#include "document/dialogs/CrossSectionsDlg.h"
#include "document/dialogs/IntegralParamsDlg.h"
#include "document/dialogs/PhiAngleDlg.h"
#include "document/dialogs/ReferencePowerDlg.h"
#include "document/dialogs/ReplayDlg.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinApp.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"
#include "support/TestPicture.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Reads the list through the dialog's own control wrapper, in display order, so that a test can
// compare the whole list or pick entries by index. The control must exist, as the pointer is used
// unchecked.
std::vector<std::string> Items(CDialog& dialog, UINT id)
{
    std::vector<std::string> items;
    CDialogControl* list = dialog.GetDlgItem(static_cast<int>(id));
    for (int i = 0; i < list->GetCount(); ++i) {
        items.push_back(list->GetLBText(i));
    }
    return items;
}

// Picks an item of a drop-down list as a user does.
void Choose(CDialog& dialog, UINT id, int index)
{
    auto* combo = static_cast<QComboBox*>(dialog.GetDlgItem(static_cast<int>(id))->Widget());
    // In Qt a change of index made by code does not emit activated, which is reserved for a user's
    // choice. The signal is therefore raised by hand after the index is set, so that a handler
    // reading the selection finds the new one.
    combo->setCurrentIndex(index);
    combo->activated(index);
}

class DocumentDialogs : public ::testing::Test {
protected:
    DocumentDialogs()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
        // The document is a member of the fixture, not a heap object. MFC's habit of deleting a
        // document once its last view closes would free memory it does not own, so it is switched
        // off.
        doc.m_bAutoDelete = FALSE;
        frame.activeDocument = &doc;
    }
    // The destructor body runs before the members are destroyed, so this call still finds the
    // document, the frame and the application alive.
    ~DocumentDialogs() override { DeleteLeftWidgets(); }

    // OK; when the box refuses a value it says why and stays open, and Cancel ends it.
    void OkOrElseCancel(CDialog& dialog)
    {
        // SendMessage returns only after the command is handled, so a higher count afterwards
        // means that this OK raised a box. With an unchanged count the dialog has already ended,
        // and a second command must not follow.
        const std::size_t shownBefore = boxes.shown.size();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        if (boxes.shown.size() != shownBefore) {
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    }

    static void Picture(CDialog& dialog, const std::string& name)
    {
        QWidget* box = dialog.Widget();
        PictureFolder().Save(box->grab().toImage(), "tessarine-" + name + ".png");
        // Only direct children are looked at because a widget's geometry is given in its parent's
        // coordinates. Those of deeper descendants could not be compared with the rectangle of the
        // box.
        for (const QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(box->rect().contains(child->geometry())) << name << " " << child->metaObject()->className();
        }
    }

    // Replay mode on over a 3D set of n + 1 scans.
    void StartReplay(WORD n)
    {
        // A failed ASSERT leaves only this helper and the calling test runs on, so the dialog
        // pointer is checked here before callers dereference it.
        ASSERT_TRUE(doc.SetAzimuthScanCount(n));
        doc.m_settings.has3DData = 1;
        ASSERT_TRUE(ExecuteCommand(doc, ID_REPLAY_3D_DATA));
        ASSERT_NE(doc.GetReplayDialog(), nullptr);
    }

    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    CBrimlow32Doc doc;
};

// The list runs from -90 to 90 in steps of 0.225, so an angle sits at index (phi + 90) / 0.225.
// For 45.1 that gives 600.4, which selects entry 600, shown as 45.000; 95 would give 822 and is
// held to the last index, 800. Cancel has to leave m_phi as it came in, so 45.1 is not rounded to
// the step that was shown.
TEST_F(DocumentDialogs, PhiListShowsTheNearestStepHeldToItsEnds)
{
    struct Case {
        float phi;
        int index;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, 400, "0.000"}, Case{-90.0f, 0, "-90.000"}, Case{45.1f, 600, "45.000"},
                          Case{90.0f, 800, "90.000"}, Case{95.0f, 800, "90.000"}, Case{-95.0f, 0, "-90.000"}}) {
        CPhiAngleDlg dialog;
        dialog.m_phi = c.phi;
        const ScriptedDialogDriver driver([&c](CDialog& shown) {
            CDialogControl* list = shown.GetDlgItem(IDC_PHI_ANGLE);
            EXPECT_EQ(list->GetCount(), CPhiAngleDlg::kEntryCount);
            EXPECT_EQ(list->GetCurSel(), c.index) << c.phi;
            EXPECT_EQ(list->GetLBText(list->GetCurSel()), c.text);
            EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowEnabled());
            shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_phi, c.phi);
    }
}

TEST_F(DocumentDialogs, PhiOkTakesTheChosenStep)
{
    CPhiAngleDlg dialog;
    const ScriptedDialogDriver driver([](CDialog& shown) {
        // Entry 1 is one step above the lower end: -90 + 0.225 = -89.775. IDOK is then sent to the
        // dialog itself, so the outcome does not depend on whether the OK button is enabled.
        shown.GetDlgItem(IDC_PHI_ANGLE)->SetCurSel(1);
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(dialog.m_phi, -89.775f);
}

// The angle beside each count is 180 degrees divided by that count, for example 180 / 50 = 3.6. A
// count that is not in the list, such as 7, falls back to the first entry.
TEST_F(DocumentDialogs, AzimuthScansListsTheFiveCountsAndSelectsTheCurrentOne)
{
    const std::vector<std::string> expected{" 10    (18.0\u00B0)", " 20    ( 9.0\u00B0)", " 50    ( 3.6\u00B0)",
                                            "100    ( 1.8\u00B0)", "200    ( 0.9\u00B0)"};
    for (const auto& [count, index] : {std::pair{"100", 3}, std::pair{"10", 0}, std::pair{"7", 0}}) {
        CAzimuthScansDlg dialog;
        dialog.m_selected = count;
        const ScriptedDialogDriver driver([&](CDialog& shown) {
            EXPECT_EQ(Items(shown, IDC_AZIMUTH_SCANS), expected);
            EXPECT_EQ(shown.GetDlgItem(IDC_AZIMUTH_SCANS)->GetCurSel(), index) << count;
            EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowEnabled());
            shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

// Both ends of the range, 1 and 1000, are accepted, while 0.5 and 1500 are refused. A refused
// value ends in Cancel through OkOrElseCancel, so DoModal returns IDOK only for an accepted one,
// and only then is m_referencePower compared with the typed text.
TEST_F(DocumentDialogs, ReferencePowerRange)
{
    for (const auto& [text, accepted] :
         {std::pair{"0.5", false}, std::pair{"1500", false}, std::pair{"1", true}, std::pair{"1000", true}}) {
        CReferencePowerDlg dialog;
        dialog.m_unit = "mW";
        dialog.m_referencePower = 5.0f;
        const ScriptedDialogDriver driver([&](CDialog& shown) {
            EXPECT_EQ(Items(shown, IDC_REFERENCE_UNITS), (std::vector<std::string>{"\u00B5W", "mW", "W"}));
            EXPECT_EQ(shown.GetDlgItem(IDC_REFERENCE_UNITS)->GetCurSel(), 1);
            shown.SetDlgItemText(IDC_REFERENCE_POWER, text);
            OkOrElseCancel(shown);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(result == IDOK, accepted) << text;
        if (accepted) {
            EXPECT_EQ(dialog.m_referencePower, std::stof(text));
        }
    }
    // Each refusal said why.
    EXPECT_EQ(boxes.shown.size(), 2u);
}

// The upper limit comes from m_limitUpperBound, set by the caller, and is itself allowed: 90
// passes and 95 does not. A wavelength of 0 is no ground for refusal, since the case with 90 is
// accepted with it.
TEST_F(DocumentDialogs, IntegralParametersLimitUpToTheAngleRange)
{
    for (const auto& [limit, accepted] : {std::pair{"95", false}, std::pair{"90", true}, std::pair{"-1", false}}) {
        CIntegralParamsDlg dialog;
        dialog.m_limitUpperBound = 90.0f;
        const ScriptedDialogDriver driver([&](CDialog& shown) {
            shown.SetDlgItemText(IDC_ANGULAR_LIMIT, limit);
            shown.SetDlgItemText(IDC_WAVELENGTH, "0");
            OkOrElseCancel(shown);
        });
        EXPECT_EQ(dialog.DoModal() == IDOK, accepted) << limit;
    }
}

TEST_F(DocumentDialogs, ReplayListHoldsEveryAzimuthAndShowsTheChosenScan)
{
    // A count of 200 divides the 180 degrees into steps of 0.9 and needs 201 entries to hold both
    // ends. Entry 1 is therefore -89.1 and entry 100, selected at the start, is 0.
    StartReplay(200);
    CReplayDlg& dialog = *doc.GetReplayDialog();
    const std::vector<std::string> items = Items(dialog, IDC_REPLAY_PHI);
    ASSERT_EQ(items.size(), 201u);
    EXPECT_EQ(items.front(), "-90.000");
    EXPECT_EQ(items[1], "-89.100");
    EXPECT_EQ(items[100], "0.000");
    EXPECT_EQ(items.back(), "90.000");
    EXPECT_EQ(dialog.GetDlgItem(IDC_REPLAY_PHI)->GetCurSel(), 100);
    EXPECT_TRUE(dialog.Widget()->isVisible());

    // Entry 10 stands for -90 + 10 * 0.9 = -81. The choice reaches the document at once, without
    // any button being pressed.
    Choose(dialog, IDC_REPLAY_PHI, 10);
    EXPECT_FLOAT_EQ(doc.m_phi[0], -81.0f);
}

// The three ways out enter the dialog differently: a button click, a key event and a window close
// event. Each must both reset m_replayMode and make the document drop its dialog pointer, or the
// next StartReplay would begin from a mode that is still on.
TEST_F(DocumentDialogs, ReplayCancelEscapeAndCloseBoxEachLeaveTheMode)
{
    const std::vector<std::pair<const char*, std::function<void(CReplayDlg&)>>> roads{
        {"Cancel", [](CReplayDlg& d) { d.GetDlgItem(IDCANCEL)->Click(); }},
        {"Escape", [](CReplayDlg& d) { QTest::keyClick(d.Widget(), Qt::Key_Escape); }},
        {"close box", [](CReplayDlg& d) { d.Widget()->close(); }},
    };
    for (const auto& [name, road] : roads) {
        StartReplay(10);
        road(*doc.GetReplayDialog());
        EXPECT_EQ(doc.m_replayMode, 0u) << name;
        EXPECT_EQ(doc.GetReplayDialog(), nullptr) << name;
        DeleteLeftWidgets();
    }
}

class CrossSectionsDialog : public DocumentDialogs {
protected:
    // Reference and direction are stored before the command runs, because the dialog takes its
    // first values from the document when it opens. The command is a toggle, so the mode has to be
    // off on entry; otherwise this call would close the dialog.
    void Open(WORD reference)
    {
        doc.SetCrossSectionReference(reference);
        doc.SetUserDirection(12.0f, -30.0f);
        doc.m_settings.has3DData = 1;
        ASSERT_TRUE(ExecuteCommand(doc, ID_CROSS_SECTIONS));
        ASSERT_NE(doc.GetCrossSectionsDialog(), nullptr);
        // Clears whatever was recorded while opening, so that a test counts only the boxes its own
        // steps raise.
        boxes.shown.clear();
    }
    CCrossSectionsDlg& Dialog() { return *doc.GetCrossSectionsDialog(); }
};

TEST_F(CrossSectionsDialog, ReferenceAndDirectionComeFromTheDocument)
{
    Open(2);
    EXPECT_EQ(Dialog().GetDlgItem(IDC_REFERENCE_USER)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(Dialog().GetDlgItem(IDC_USER_THETA)->IsWindowEnabled());
    EXPECT_EQ(Dialog().GetDlgItem(IDC_USER_THETA)->GetWindowText(), "12");
    EXPECT_EQ(Dialog().GetDlgItem(IDC_USER_PHI)->GetWindowText(), "-30");

    // The click on the radio button alone already disables both angle edits. The document's
    // reference is read after the display button has been pressed, and the peak choice is stored
    // as 1.
    Dialog().GetDlgItem(IDC_REFERENCE_PEAK)->Click();
    EXPECT_FALSE(Dialog().GetDlgItem(IDC_USER_THETA)->IsWindowEnabled());
    EXPECT_FALSE(Dialog().GetDlgItem(IDC_USER_PHI)->IsWindowEnabled());
    Dialog().GetDlgItem(IDC_DISPLAY_PROFILES)->Click();
    EXPECT_EQ(doc.GetCrossSectionReference(), 1);
}

// The range check comes before anything is stored. With 140 refused, the reference remains 0
// although the user button was clicked, and the direction keeps the theta of 12 that Open had set.
TEST_F(CrossSectionsDialog, AUserThetaOutOfRangeIsRefusedAndNothingIsRecomputed)
{
    Open(0);
    Dialog().GetDlgItem(IDC_REFERENCE_USER)->Click();
    Dialog().SetDlgItemText(IDC_USER_THETA, "140");
    Dialog().GetDlgItem(IDC_DISPLAY_PROFILES)->Click();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(doc.GetCrossSectionReference(), 0);
    float theta = 0.0f;
    float phi = 0.0f;
    doc.GetUserDirection(&theta, &phi);
    EXPECT_EQ(theta, 12.0f);
}

// Escape differs from the other two ways: the window disappears, but the mode stays on and the
// document keeps its dialog. Because the command toggles the mode and not the visibility, running
// it now ends the mode instead of showing the window again.
TEST_F(CrossSectionsDialog, CloseAndTheCloseBoxLeaveTheModeEscapeOnlyHides)
{
    Open(0);
    QTest::keyClick(Dialog().Widget(), Qt::Key_Escape);
    EXPECT_EQ(doc.m_crossSectionMode, 1u);
    ASSERT_NE(doc.GetCrossSectionsDialog(), nullptr);
    EXPECT_FALSE(Dialog().Widget()->isVisible());
    // The menu toggle still leaves it.
    ASSERT_TRUE(ExecuteCommand(doc, ID_CROSS_SECTIONS));
    EXPECT_EQ(doc.GetCrossSectionsDialog(), nullptr);

    Open(0);
    Dialog().GetDlgItem(IDCLOSE)->Click();
    EXPECT_EQ(doc.m_crossSectionMode, 0u);
    EXPECT_EQ(doc.GetCrossSectionsDialog(), nullptr);
    DeleteLeftWidgets();

    Open(0);
    Dialog().Widget()->close();
    EXPECT_EQ(doc.m_crossSectionMode, 0u);
    EXPECT_EQ(doc.GetCrossSectionsDialog(), nullptr);
}

// Each box as it shows, saved for a look; every control stands inside the box.
TEST_F(DocumentDialogs, EachBoxShowsItsControlsInsideItsFrame)
{
    CAzimuthScansDlg azimuth;
    azimuth.m_selected = "50";
    CPhiAngleDlg phi;
    phi.m_phi = 12.5f;
    CReferencePowerDlg power;
    power.m_unit = "\u00B5W";
    power.m_referencePower = 2.5f;
    CIntegralParamsDlg integral;
    integral.m_angularLimit = 40.0f;
    integral.m_wavelength = 1310.0f;
    CReplayDlg replay(&doc, 20);
    CCrossSectionsDlg cross(&doc);
    const std::pair<const char*, CDialog*> boxesToShow[] = {{"azimuth-scans", &azimuth}, {"phi-angle", &phi},
                                                            {"reference-power", &power}, {"integral-parameters", &integral},
                                                            {"replay", &replay}, {"cross-sections", &cross}};
    for (const auto& [name, dialog] : boxesToShow) {
        // An id other than 0 marks the two modeless dialogs, which are created, shown and
        // destroyed by hand; the rest go through DoModal. The comparison uses std::string because
        // comparing two char pointers would test addresses, not text.
        const UINT id = name == std::string("replay") ? IDD_REPLAY
                        : name == std::string("cross-sections") ? IDD_CROSS_SECTIONS
                                                                 : 0;
        if (id != 0) {
            ASSERT_TRUE(dialog->Create(id, &frame));
            dialog->ShowWindow(SW_SHOW);
            Picture(*dialog, name);
            dialog->DestroyWindow();
            continue;
        }
        // The name is copied into a capture of its own because C++17 does not let a lambda capture
        // a structured binding directly.
        const ScriptedDialogDriver driver([this, name = name](CDialog& shown) {
            shown.Widget()->show();
            Picture(shown, name);
            shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        dialog->DoModal();
    }
}

} // namespace
