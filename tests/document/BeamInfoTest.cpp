/*
 * Checks the box that warns of a saturated signal: when a load opens or closes it, where it is
 * placed, and how it recovers after it was disabled, failed to open or was closed by hand. Some
 * tests get there by saving a synthetic measurement to memory and loading it into the fixture's
 * document; the others call ShowBeamInfo directly. The box's place passes between openings through
 * the application's profile string.
 */
#include "document/AcquisitionSupport.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"
#include "mfc/DialogTemplate.h"
#include "resources/DialogIds.h"

#include <QDialog>
#include <cmath>

namespace {

constexpr std::uint32_t kDataKind = 8;

// A stored measurement whose axis-0 profile peaks at `peak` over a stored baseline of `baseline`.
std::vector<char> StoredMeasurement(float baseline, float peak)
{
    CBrimlow32Doc source;
    source.m_bAutoDelete = FALSE;
    source.m_settings.baseline[0] = baseline;
    for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
        // A bell curve centred on index 1620, the middle of 0 to 3240. The exponent is 0 there, so
        // the highest sample is exactly `peak` and baseline + peak can be set right at the limit.
        source.m_profile[0][i] = peak * std::exp(-0.0001f * (i - 1620) * (i - 1620));
    }
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    CRecordArchive ar{kDataKind, &archive};
    EXPECT_TRUE(source.SaveData(&ar));
    // The archive buffers its writes; closing it flushes them, so the file's bytes are complete
    // only afterwards.
    archive.Close();
    return file.Bytes();
}

int Load(CBrimlow32Doc& doc, std::vector<char> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive archive(&file, CArchive::load);
    CRecordArchive ar{kDataKind, &archive};
    unsigned char typeHeader[RecordHeader::kSize];
    archive.Read(typeHeader, sizeof typeHeader); // the workspace reader takes it
    return doc.LoadData(&ar);
}

class BeamInformation : public ::testing::Test, protected DocumentEnvironment {
protected:
    CString NoticeText() const { return doc.m_beamInfo->GetDlgItem(IDC_BEAM_INFO_TEXT)->GetWindowText(); }
};

TEST_F(BeamInformation, LoadingASaturatedProfileShowsTheNoticeAndAFairOneClosesIt)
{
    ASSERT_EQ(Load(doc, StoredMeasurement(10.0f, 245.0f)), 1);
    EXPECT_TRUE(doc.m_saturated) << "baseline + peak reaches 255";
    ASSERT_NE(doc.m_beamInfo, nullptr);
    EXPECT_TRUE(doc.m_beamInfo->IsWindowVisible());
    EXPECT_EQ(doc.m_beamInfo->GetWindowText(), "Beam Information!");
    EXPECT_EQ(NoticeText(), "Signal is saturated!");
    EXPECT_EQ(doc.m_beamInfoNotice, 27u);

    CBeamInfoDlg* shown = doc.m_beamInfo.get();
    ASSERT_EQ(Load(doc, StoredMeasurement(10.0f, 245.0f)), 1);
    EXPECT_EQ(doc.m_beamInfo.get(), shown) << "the same notice keeps its box";

    // The place is stored as left, top, right, bottom when the box closes: 30 + 200 = 230 and 40 +
    // 60 = 100.
    doc.m_beamInfo->MoveWindow(30, 40, 200, 60);
    // 10 + 244.9 = 254.9 stays just under 255, so this load counts as fair and closes the box.
    ASSERT_EQ(Load(doc, StoredMeasurement(10.0f, 244.9f)), 1);
    EXPECT_FALSE(doc.m_saturated);
    EXPECT_EQ(doc.m_beamInfo, nullptr);
    EXPECT_EQ(app.GetProfileString("QUORVANEKELVORY", "GLIMSTER", ""), "30,40,230,100");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BeamInformation, StoredPlaceIsMovedIntoTheMainWindowsClientArea)
{
    frame.clientRect = RECT{0, 0, 800, 600};
    doc.ShowBeamInfo(27);
    ASSERT_NE(doc.m_beamInfo, nullptr);
    RECT own{};
    doc.m_beamInfo->GetWindowRect(&own);
    // The box's own size is measured first, because a stored place gives only the position; its
    // right and bottom do not resize the box.
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    doc.CloseBeamInfo();

    struct Case {
        const char* stored;
        int x;
        int y;
    };
    const Case cases[] = {
        {"100,120,300,200", 100, 120},               // inside: kept, own size
        {"790,590,900,700", 800 - width, 600 - height}, // beyond right and bottom: left and up
        {"-50,-20,10,10", 0, 0},                     // beyond left and top: right and down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written after the previous box has closed, because a closing box stores its own place
        // and would overwrite this one.
        app.WriteProfileString("QUORVANEKELVORY", "GLIMSTER", c.stored);
        doc.ShowBeamInfo(27);
        ASSERT_NE(doc.m_beamInfo, nullptr);
        RECT placed{};
        doc.m_beamInfo->GetWindowRect(&placed);
        EXPECT_EQ(placed.left, c.x);
        EXPECT_EQ(placed.top, c.y);
        EXPECT_EQ(placed.right - placed.left, width);
        doc.CloseBeamInfo();
    }

    frame.clientRect = RECT{0, 0, 100, 50}; // smaller than the box: its top left wins
    // Fitting the right and bottom edges alone would put the top left at negative coordinates, so
    // the left and top limits must be applied last.
    app.WriteProfileString("QUORVANEKELVORY", "GLIMSTER", "300,300,400,400");
    doc.ShowBeamInfo(27);
    RECT placed{};
    doc.m_beamInfo->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
}

TEST_F(BeamInformation, MalformedStoredPlaceCountsAsNone)
{
    for (const char* stored : {"100,120", "a,b,c,d", ""}) {
        SCOPED_TRACE(stored);
        app.WriteProfileString("QUORVANEKELVORY", "GLIMSTER", stored);
        doc.ShowBeamInfo(27);
        ASSERT_NE(doc.m_beamInfo, nullptr);
        RECT placed{};
        doc.m_beamInfo->GetWindowRect(&placed);
        EXPECT_NE(placed.left, 100) << "no half-read position";
        doc.CloseBeamInfo();
    }
}

TEST_F(BeamInformation, DisabledNoticesAreOnlyRemembered)
{
    doc.SetNoticesEnabled(FALSE);
    doc.ShowBeamInfo(27);
    EXPECT_EQ(doc.m_beamInfo, nullptr);
    EXPECT_EQ(doc.m_beamInfoNotice, 27u);

    doc.SetNoticesEnabled(TRUE);
    // The remembered notice is already 27 here, so an equal number alone must not be taken to mean
    // that the box is showing.
    doc.ShowBeamInfo(27);
    ASSERT_NE(doc.m_beamInfo, nullptr);
    EXPECT_EQ(NoticeText(), "Signal is saturated!") << "a new box shows the notice afresh";
}

TEST_F(BeamInformation, BoxThatCannotBeMadeIsReportedAndTriedAgainLater)
{
    // Without any dialog templates the box cannot be created, which leaves the pointer null and
    // reports the failure once.
    InstallResources<DialogTemplate>(nullptr, 0);
    doc.ShowBeamInfo(27);
    EXPECT_EQ(doc.m_beamInfo, nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Unable to create Glimster dialog!");
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(boxes.shown[0].style, MB_ICONEXCLAMATION);

    InstallDialogTemplates();
    doc.ShowBeamInfo(27);
    ASSERT_NE(doc.m_beamInfo, nullptr);
    EXPECT_EQ(NoticeText(), "Signal is saturated!");
}

TEST_F(BeamInformation, BoxClosedByTheUserIsMadeAnewForTheNextNotice)
{
    doc.ShowBeamInfo(27);
    ASSERT_NE(doc.m_beamInfo, nullptr);
    doc.m_beamInfo->Widget()->close();
    Deliver();
    // After the user closes it, the dialog object is still there but has no window. A non-null
    // m_beamInfo is therefore no proof of an open box; the handle decides.
    EXPECT_EQ(doc.m_beamInfo->GetSafeHwnd(), nullptr);

    doc.ShowBeamInfo(27);
    ASSERT_NE(doc.m_beamInfo, nullptr);
    EXPECT_TRUE(doc.m_beamInfo->IsWindowVisible());
    EXPECT_EQ(NoticeText(), "Signal is saturated!");
}

} // namespace
