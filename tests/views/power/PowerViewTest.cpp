/*
 * Runs the power view inside a real document, frame and view set and checks what it calculates,
 * stores and exports. The fake document supplies straight ramps, so expected powers and angles can
 * be worked out by simple proportion. Commands and hints go in through the main frame or the view,
 * and the results are read from the view's m_results and m_settings. Posted messages take effect
 * once Deliver has run.
 */
#include "FakePowerDoc.h"
#include "document/UpdateCode.h"
#include "resources/DialogTemplates.h"
#include "resources/PowerDialogIds.h"
#include "support/RecordImage.h"
#include "support/ScriptedDialogDriver.h"
#include "support/TemporaryFolder.h"
#include "support/ViewHarness.h"
#include "views/power/PowerView.h"
#include "views/common/ViewKind.h"
#include "support/TestPicture.h"

#include <QDialog>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the \r\n of the export apart from its bare \n; a file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A document with the power curves of a measurement: about the axis a ramp to the total power
// of 2 mW, about the centroid 91 samples to the same end.
class PowerDoc : public FakePowerDoc {
public:
    PowerDoc()
    {
        totalPower = 2.0F;
        RampAboutAxis(2.0F);
        centroidCurve.resize(91);
        // Sample i holds 2 · i / 90, so sample 45 is half the total and sample 90 the full 2.0.
        for (int i = 0; i < 91; ++i) {
            centroidCurve[i] = 2.0F * static_cast<float>(i) / 90.0F;
        }
    }
};

class PowerViewTest : public ::testing::Test, protected ViewHarness {
protected:
    PowerViewTest()
    {
        InstallDialogTemplates();
        // The template creates the document, frame and view through these three functions when
        // OpenDocumentFile runs, so it must be registered first; a null path asks for a new, empty
        // document.
        powerTemplate = new CDocTemplate(
            IDR_POWER, [] { return new PowerDoc; }, [] { return new HarnessViewFrame; },
            [] { return new CPowerView; });
        app.AddDocTemplate(powerTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        doc = dynamic_cast<PowerDoc*>(powerTemplate->OpenDocumentFile(nullptr));
        view = ActivePower();
        // A fixed size keeps the drawn picture independent of the default window size; Deliver
        // then works off the messages this causes before a test starts.
        main->MDIGetActive()->MoveWindow(0, 0, 640, 460);
        Deliver();
    }
    ~PowerViewTest() override { DeleteLeftWidgets(); }

    CPowerView* ActivePower() { return dynamic_cast<CPowerView*>(main->MDIGetActive()->GetActiveView()); }

    CDocTemplate* powerTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
    PowerDoc* doc = nullptr;
    CPowerView* view = nullptr;
    TemporaryFolder files;
};

} // namespace

TEST_F(PowerViewTest, OpensAboutTheOpticalAxisWithTheDocumentsPowers)
{
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), "Power - Quorvane Inc.");
    EXPECT_EQ(view->GetKeyName(), "POWERMETER");
    // The value shown is the end of the ramp over the document's total: 2.0 / 2.0 = 1.0.
    EXPECT_FLOAT_EQ(view->m_results.totalPowerShown, 1.0F);
    // The ramp is linear over 90°, so a 5° cone holds 5/90 of the power, about 0.0556, and half
    // the power is reached at 45°.
    EXPECT_NEAR(view->m_results.conePower[0], 5.0 / 90.0, 1e-4);
    EXPECT_NEAR(view->m_results.fractionAngle[1], 45.0, 0.01);
    EXPECT_EQ(view->m_settings.totalPower, 2.0F);
    const QImage* image = view->PanelImage(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelColor(0, 0), QColor(Qt::black)) << "the background colour, not white";
    PictureFolder().Save(main->MDIGetActive()->Widget()->grab().toImage(), "power-view.png");
}

TEST_F(PowerViewTest, OpticalAxisAndCentroidAreExclusiveChecks)
{
    main->SendMessage(WM_COMMAND, ID_CENTROID);
    EXPECT_EQ(view->m_settings.opticalAxis, 0U);
    // Half the power lies at sample 45 of the centroid curve, and 4.5° means that its samples
    // count as 0.1° steps, against 45° about the axis.
    EXPECT_NEAR(view->m_results.fractionAngle[1], 4.5, 1e-3) << "redrawn about the centroid";
    CCmdUI axis(ID_OPTICAL_AXIS);
    // The update is routed from the main frame, so the check marks come from the active view's
    // current setting.
    axis.DoUpdate(main, TRUE);
    CCmdUI centroid(ID_CENTROID);
    centroid.DoUpdate(main, TRUE);
    EXPECT_EQ(axis.GetCheck(), 0);
    EXPECT_EQ(centroid.GetCheck(), 1);
    main->SendMessage(WM_COMMAND, ID_OPTICAL_AXIS);
    axis.DoUpdate(main, TRUE);
    centroid.DoUpdate(main, TRUE);
    EXPECT_EQ(axis.GetCheck(), 1);
    EXPECT_EQ(centroid.GetCheck(), 0);
}

TEST_F(PowerViewTest, DataHintsRedrawFromTheDocument)
{
    // Doubling the document's total halves the result: 2.0 / 4.0 = 0.5. The hint code travels in
    // the low word of the parameter.
    doc->totalPower = 4.0F;
    view->OnUpdate(nullptr, MAKELONG(UM_UNITS_CHANGED, 0), nullptr);
    EXPECT_FLOAT_EQ(view->m_results.totalPowerShown, 0.5F);
    // The total changes again, but a new scan must leave the old 0.5 standing; the posted data
    // change below then brings 2.0 / 1.0 = 2.0.
    doc->totalPower = 1.0F;
    view->OnUpdate(nullptr, MAKELONG(UM_NEW_SCAN, 0), nullptr);
    EXPECT_FLOAT_EQ(view->m_results.totalPowerShown, 0.5F) << "no redraw for a new scan";
    view->PostMessage(UM_3D_DATA_CHANGED);
    Deliver();
    EXPECT_FLOAT_EQ(view->m_results.totalPowerShown, 2.0F);
}

TEST_F(PowerViewTest, ParametersInNaComeBackAsDegrees)
{
    // The driver is set up before the command is sent, because SendMessage returns only after the
    // modal dialog has closed.
    ScriptedDialogDriver driver([](CDialog& live) {
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_ANGLE2), "10");
        live.GetDlgItem(IDC_ANGLE_AS_NA)->Click();
        live.GetDlgItem(IDC_FRACTION_CHECK3)->Click();
        live.GetDlgItem(IDOK)->Click();
    });
    main->SendMessage(WM_COMMAND, ID_PARAMETERS);
    EXPECT_EQ(view->m_settings.angleAsNa, 1U);
    EXPECT_EQ(view->m_settings.fractionMask, 3U);
    // The dialog hands back sines, but the view keeps degrees and remembers NA as a flag: 10° goes
    // out as 0.173648 and returns as about 9.99999°, hence the tolerance.
    EXPECT_NEAR(view->m_settings.coneAngle[1], 10.0F, 1e-4);
    EXPECT_NEAR(view->m_settings.coneAngle[2], 45.0F, 1e-4);
}

TEST_F(PowerViewTest, RecordsRoundTripAndTheDocumentsReferenceWins)
{
    view->m_settings.coneMask = 3;
    view->m_settings.dataColor = 0x0000FF;
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    const std::vector<char> saved = writer.Bytes();
    // The last 102 bytes are the settings record, 96 bytes of payload and 6 more; the first byte
    // of the whole names the kind of view.
    ASSERT_EQ(saved.size(), 6U + 66U + 102U);
    EXPECT_EQ(saved[0], VIEW_POWER);

    // The document changes after saving, so the record still holds the old reference and the two
    // sources can be told apart.
    doc->referencePower = 3.0F;
    doc->unit = "\xB5W";
    RecordImage::Reader reader(saved);
    unsigned char header[RecordHeader::kSize];
    // LoadViewState starts behind the leading header, so the caller must have read that part
    // already.
    reader.archive.ReadExactly(header, RecordHeader::kSize);
    // Back to defaults, so that the mask and colour found below can only have come from the
    // record.
    view->m_settings = CPowerSettings();
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_settings.coneMask, 3U);
    EXPECT_EQ(view->m_settings.dataColor, 0x0000FFU);
    EXPECT_EQ(view->m_settings.referencePower, 3.0F);
    EXPECT_STREQ(view->m_settings.referenceUnit, "\xB5W");
    // Loading has to use up the record exactly, or whatever is read next from the archive would
    // start at the wrong byte.
    EXPECT_TRUE(reader.archive.IsAtEnd());
}

TEST_F(PowerViewTest, ExportBytesInDegreesAndAsNa)
{
    const std::string path = files.Path() + "/export.asc";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the view appends to it.
    std::ofstream(path, std::ios::binary) << "table";
    // Mask 2 selects the 10° cone, 10/90 = 0.111111 mW; mask 5 selects 25 % and 75 %, reached at
    // 22.5° and 67.5° on the ramp.
    view->m_settings.coneMask = 2;
    view->m_settings.fractionMask = 5;
    view->RefreshView();
    ASSERT_TRUE(view->WriteViewText(path.c_str()));
    EXPECT_EQ(ReadFile(path), "table\r\n3d-calculations view data:\r\n"
                              "\nReference power: 1.000000 mW"
                              "\nTotal power: 1.000000 mW"
                              "\nPower in 10.0\xB0 cone: 0.111111 mW"
                              "\nCone with 25.00 % total power: 22.500\xB0"
                              "\nCone with 75.00 % total power: 67.500\xB0");

    // Opening for output empties the file, so the second export is again compared from its first
    // byte.
    std::ofstream(path, std::ios::binary) << "table";
    view->m_settings.angleAsNa = 1;
    view->m_settings.coneMask = 0;
    view->m_settings.fractionMask = 2;
    ASSERT_TRUE(view->WriteViewText(path.c_str()));
    // With angleAsNa set, the 45° that holds half the power is written as sin 45° = 0.707.
    EXPECT_EQ(ReadFile(path), "table\r\n3d-calculations view data:\r\n"
                              "\nReference power: 1.000000 mW"
                              "\nTotal power: 1.000000 mW"
                              "\nCone with 50.00 % total power: 0.707 NA");
    view->m_settings.coneMask = 2;
    // The label turns into sin 10° = 0.174, while the power is still that of the 10° cone.
    EXPECT_NE(view->ExportText().find("\nPower in 0.174 NA cone: 0.111111 mW"), std::string::npos);

    // Neither this path nor the next names an existing file; the view must fail without creating a
    // message box of its own.
    EXPECT_FALSE(view->WriteViewText((files.Path() + "/export").c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(view->WriteViewText((files.Path() + "/missing.asc").c_str()));
    EXPECT_TRUE(boxes.shown.empty()) << "the export as a whole reports the failure";
}
