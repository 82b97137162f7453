/*
 * Drives the beam statistics window on a test document and checks what it shows, copies, exports,
 * logs and saves. A test opens the window, chooses rows and statistics, changes the document's
 * readings and adds samples, then compares cells, title, icons or file contents. Limits are held
 * by row index, so whatever changes the set of rows must also move them, and several tests depend
 * on knowing the order of the rows. Dialogs are answered by scripts put in place before the call
 * that opens them.
 */
#include "BeamViewHarness.h"
#include "support/FileText.h"

#include "document/UpdateCode.h"
#include "mfc/AfxCommandIds.h"
#include "support/RecordImage.h"
#include "support/ScriptedFontDialog.h"
#include "views/beamstats/BeamRowTable.h"
#include "views/beamstats/MeasurementLimitsDlg.h"
#include "views/common/TimingDlg.h"
#include "win32/Windows1252.h"
#include "support/TestPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The body of each TEST_F belongs to a class derived from this one, so it can use the harness's
// protected members by their bare names. Each test gets a fresh fixture.
class BeamDataTest : public ::testing::Test, protected BeamViewHarness {};

TEST_F(BeamDataTest, NewWindowShowsTheMfdRowsAndOneValueColumn)
{
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mode-Field Diameter at 0.0° (µm)", "Effective Area at  0.0° (µm²)"}));
    ASSERT_EQ(view->m_list.GetColumnCount(), 2);
    EXPECT_EQ(view->m_list.GetColumnText(0), "Parameter         ");
    EXPECT_EQ(view->m_list.GetColumnText(1), "Value");
    EXPECT_EQ(view->m_settings.updateRate, 5) << "the rate is clamped to the document's maximum";
    EXPECT_EQ(Title(), "Beam Statistics 0 samples - Quorvane Inc.");
}

TEST_F(BeamDataTest, NewWindowWithoutMfdModeHasNoRows)
{
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    EXPECT_TRUE(RowNames().empty());
    // With no rows the last row index is -1, one below the first valid index.
    EXPECT_EQ(view->m_list.m_lastRow, -1);
}

TEST_F(BeamDataTest, RowWalkForEachScanMode)
{
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    const auto selectWidthCentroidRatio = [](CBeamDataSettings& s) {
        s.widthRows = 0x01;
        s.centroidRows = 1;
        s.ratioRows = 0x01;
    };
    Choose(selectWidthCentroidRatio);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"13.5% Angular Width at 0.0° (deg)", "Angular Centroid at 0.0° (deg)"}))
        << "no ratio row in single-axis mode";

    // The scan mode is changed behind the window's back, so ResetStatistics is called to walk the
    // rows again. Width and centroid now give a row for each axis and the ratio a single one, five
    // in all.
    doc->scanMode = 2;
    view->ResetStatistics();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"13.5% Angular Width at 0.0° (deg)",
                                                    "13.5% Angular Width at 90.0° (deg)", "Angle Ratio at 13.5 % Width",
                                                    "Angular Centroid at 0.0° (deg)", "Angular Centroid at 90.0° (deg)"}));
    doc->mfdMode = TRUE;
    doc->units = 1;
    Choose([](CBeamDataSettings& s) {
        s.widthRows = 0;
        s.ratioRows = 0;
        s.centroidRows = 0;
        s.amplitudeRows = 0x04;
        // User angles are held in tenths of a degree, so -123 shows as -12.3° in the row names.
        s.userAngle1 = -123;
    });
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"Amplitude for Theta = -12.3° at 0.0°  (cnts)",
                                        "Amplitude for Theta = -12.3° at 90.0°  (cnts)", "Mode-Field Diameter at 0.0° (µm)",
                                        "Mode-Field Diameter at 90.0° (µm)", "Effective Area at  0.0° (µm²)",
                                        "Effective Area at  90.0° (µm²)"}));
    view->AddSample();
    // The document's amplitude is 100 plus the angle in degrees: 100 - 12.3 = 87.7, shown without
    // decimals as 88. Taking the stored -123 as degrees would give -23.
    EXPECT_EQ(Cells(0), std::vector<std::string>{"88"}) << "counts use class 0; the angle is taken in degrees";
}

TEST_F(BeamDataTest, LimitsFollowTheirParameterAcrossRebuilds)
{
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    Choose([](CBeamDataSettings& s) {
        s.widthRows = 0x01;
        s.centroidRows = 1;
    });
    // Row 0 is the width and row 1 the centroid. With the second axis the order becomes width,
    // width, centroid, centroid, so the limit at index 1 has to move to index 2 and the one at
    // index 0 stays.
    view->m_tables->minLimitOn[0] = 1;
    view->m_tables->minLimit[0] = 5.0;
    view->m_tables->maxLimitOn[1] = 1;
    view->m_tables->maxLimit[1] = 2.0;
    doc->scanMode = 2;
    view->ResetStatistics();
    const CBeamStatTables& t = *view->m_tables;
    EXPECT_EQ(t.minLimitOn[0], 1u);
    EXPECT_EQ(t.minLimit[0], 5.0);
    // Both flags are unsigned, so their sum is 0 only when both are off.
    EXPECT_EQ(t.minLimitOn[1] + t.maxLimitOn[1], 0u) << "the new axis-1 width row starts without limits";
    EXPECT_EQ(t.maxLimitOn[2], 1u) << "the centroid limit moved with its row";
    EXPECT_EQ(t.maxLimitOn[3], 0u);
}

TEST_F(BeamDataTest, ContinuousStatisticsAndLimitStates)
{
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    Choose([](CBeamDataSettings& s) {
        s.widthRows = 0x01;
        s.shownStatistics = 0x7F;
    });
    // The document adds the clip level to its width, here 0.135, so the three samples read 1.0,
    // 2.0 and 3.0.
    for (float width : {0.865f, 1.865f, 2.865f}) {
        doc->width = width;
        view->AddSample();
    }
    // The cells are value, mean, minimum, maximum, deviation and the two limits, which are blank
    // while switched off. The deviation divides by the count less one: the squares sum to 2, and
    // the root of 2 / 2 is 1.00.
    EXPECT_EQ(Cells(0), (std::vector<std::string>{"3.0", "2.00", "1.0", "3.0", "1.00", "", ""}));
    EXPECT_EQ(Title(), "Beam Statistics 3 samples - Quorvane Inc.");
    // The icon tells the limit state: 0 without limits, 1 within them, 2 below the minimum and 3
    // above the maximum. The value stays 3.0 through the steps below, while only the limits
    // change.
    EXPECT_EQ(view->m_list.GetItemImage(0), 0);

    view->m_tables->minLimitOn[0] = 1;
    view->m_tables->minLimit[0] = 5.0;
    view->RefreshRows(FALSE);
    EXPECT_EQ(view->m_list.GetItemImage(0), 2);
    EXPECT_EQ(Cells(0)[5], "5.0");
    view->m_tables->maxLimitOn[0] = 1;
    // Now 3.0 breaks both limits at once, being below 5.0 and above 2.0.
    view->m_tables->maxLimit[0] = 2.0;
    view->RefreshRows(FALSE);
    EXPECT_EQ(view->m_list.GetItemImage(0), 3) << "above the maximum wins";
    view->m_tables->minLimit[0] = 1.0;
    view->m_tables->maxLimit[0] = 4.0;
    view->RefreshRows(FALSE);
    EXPECT_EQ(view->m_list.GetItemImage(0), 1);
}

TEST_F(BeamDataTest, RollingAndFiniteSampleCounts)
{
    Open();
    Choose([](CBeamDataSettings& s) {
        s.statisticsMode = kStatisticsRolling;
        s.rollingLength = 5;
        s.shownStatistics = kShowValue | kShowMean;
    });
    // Seven samples go in, but the title counts only the five that the rolling length keeps.
    for (int i = 0; i < 7; ++i) {
        doc->width = static_cast<float>(i);
        view->AddSample();
    }
    EXPECT_EQ(Title(), "Beam Statistics 5 samples - Quorvane Inc.");

    view->DeleteRollingStats();
    view->m_settings.statisticsMode = kStatisticsFinite;
    view->m_settings.finiteCount = 3;
    view->ResetStatistics();
    view->m_placement.collecting = 1;
    // Four scans are announced and three are wanted. The third completes the run, so the fourth
    // must not raise the count.
    for (int i = 0; i < 4; ++i) {
        doc->UpdateAllViews(nullptr, MAKELONG(UM_NEW_SCAN, 0));
    }
    EXPECT_EQ(Title(), "Beam Statistics 3 samples - Quorvane Inc.");
    EXPECT_EQ(view->m_placement.collecting, 0u) << "the run is complete";
}

TEST_F(BeamDataTest, ReplacedDataIsTheFirstAndOnlySample)
{
    Open();
    view->AddSample();
    view->AddSample();
    // Replaced data starts the statistics anew and is itself sampled, so the count is 1, not 0 or
    // 3.
    doc->UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 0));
    EXPECT_EQ(Title(), "Beam Statistics 1 samples - Quorvane Inc.");
    EXPECT_EQ(Cells(0), std::vector<std::string>{"9.20"});
}

// All 41 rows with all seven statistics.
void SelectEverything(CBeamDataSettings& s)
{
    // With two axes and the mode-field rows on, this makes 41 rows. 0x75 has five bits set, for 10
    // width rows; the apertures give 10, the ratios 5, centroid and peak 2 each, the amplitudes 8
    // and the mode-field part 4. The tests that use this function set the two-axis scan mode
    // themselves.
    s.widthRows = 0x75;
    s.apertureRows = 0x1F;
    s.ratioRows = 0x1F;
    s.centroidRows = 1;
    s.peakRows = 1;
    s.amplitudeRows = 0x0F;
    s.shownStatistics = 0x7F;
}

struct RowValue {
    int code;
    WORD axis;
    float value;
};

// Each row's value comes from its own parameter at its own clip level or angle, on its own axis.
TEST_F(BeamDataTest, EveryRowShowsItsOwnParameter)
{
    Open([](BeamTestDoc& d) { d.scanMode = 2; });
    Choose([](CBeamDataSettings& s) {
        SelectEverything(s);
        // Clip levels are in tenths of a percent and angles in tenths of a degree: 250 means 25 %
        // and gives a width of 10.250, and -40 means -4.0° and gives an amplitude of 96.0.
        s.userClip1 = 250;
        s.userClip2 = 800;
        s.userRatio1 = 300;
        s.userRatio2 = 700;
        s.userAngle1 = 15;
        s.userAngle2 = -40;
    });
    // The readings differ by level and axis, so a mix-up shows as a wrong number. A width is 10
    // plus the level, with 1 more on the second axis: 13.5 % gives 10.135 and 11.135. The ratios
    // are 1.010 plus the level.
    const RowValue expected[] = {
        // Widths: 5 %, 13.5 %, 50 %, user levels 1 and 2.
        {25, 0, 10.050f}, {25, 1, 11.050f}, {1, 0, 10.135f}, {1, 1, 11.135f}, {3, 0, 10.500f}, {3, 1, 11.500f},
        {5, 0, 10.250f}, {5, 1, 11.250f}, {26, 0, 10.800f}, {26, 1, 11.800f},
        // Numerical apertures at the same levels.
        {36, 0, 0.1734f}, {36, 1, 1.1734f}, {37, 0, 0.2584f}, {37, 1, 1.2584f}, {38, 0, 0.6234f}, {38, 1, 1.6234f},
        {39, 0, 0.3734f}, {39, 1, 1.3734f}, {40, 0, 0.9234f}, {40, 1, 1.9234f},
        // Ratios: 5 %, 13.5 %, 50 %, user ratio levels 1 and 2.
        {31, 0, 1.060f}, {32, 0, 1.145f}, {33, 0, 1.510f}, {34, 0, 1.310f}, {35, 0, 1.710f},
        // Centroid and peak angles, amplitudes at them and at the user angles.
        {6, 0, 0.0f}, {6, 1, 0.5f}, {7, 0, -0.25f}, {7, 1, -0.25f}, {27, 0, 100.0f}, {27, 1, 100.5f},
        {28, 0, 99.75f}, {28, 1, 99.75f}, {29, 0, 101.5f}, {29, 1, 101.5f}, {30, 0, 96.0f}, {30, 1, 96.0f},
        // Mode-field diameter and effective area.
        {41, 0, 9.2f}, {41, 1, 10.2f}, {42, 0, 80.1f}, {42, 1, 80.1f},
    };
    const std::vector<BeamRow> rows = WalkBeamRows(view->m_settings, *doc);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (const RowValue& row : expected) {
        SCOPED_TRACE(::testing::Message() << "row " << row.code << " axis " << row.axis);
        // Rows are matched by code and axis, not by position. As the totals agree and each
        // expected row occurs exactly once, there can be no extra row.
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [&](const BeamRow& walked) { return walked.code == row.code && walked.axis == row.axis; }),
                  1);
        // The readings are floats, so they are compared with a small tolerance.
        EXPECT_NEAR(BeamRowValue(view->m_settings, *doc, row.code, row.axis), row.value, 1e-4f);
    }
}

TEST_F(BeamDataTest, LargeTableIsWholeOnTheClipboardAndInTheExport)
{
    Open([](BeamTestDoc& d) { d.scanMode = 2; });
    Choose(SelectEverything);
    for (int row = 0; row < 41; ++row) {
        view->m_tables->minLimitOn[row] = 1;
        view->m_tables->minLimit[row] = -1000.0;
    }
    view->AddSample();
    ASSERT_EQ(view->m_list.GetItemCount(), 41);
    const std::string text = view->BuildTableText();
    // The size is counted in Windows-1252, where a degree sign takes one byte instead of the two
    // it has in UTF-8.
    EXPECT_GT(Windows1252FromUtf8(text).size(), 5000u);
    // The text ends with the last row's maximum limit. None is set, so the label stands without a
    // value, and the label with its line end is 12 characters long.
    EXPECT_EQ(text.rfind("Max Limit:\r\n"), text.size() - 12);

    view->OnEditCopy();
    EXPECT_EQ(clipboard.puts.size(), 1u) << "the base's picture first";
    EXPECT_EQ(clipboard.held.text, text) << "then the text beside it";

    const std::string path = configFolder_.Path() + "/export.asc";
    // The file has contents beforehand because the window's table is appended to them, not written
    // over them.
    std::ofstream(path, std::ios::binary) << "document table";
    ASSERT_TRUE(view->WriteViewText(path.c_str()));
    const std::string exported = FileText(path);
    // Searching backwards from position 0 can match only at the start, so this tests how the file
    // begins.
    EXPECT_EQ(exported.rfind("document table\r\nBeam Statistics view data:\r\n", 0), 0u);
    EXPECT_EQ(exported.size(), std::string("document table\r\nBeam Statistics view data:\r\n").size() +
                                   Windows1252FromUtf8(text).size() + 2);
    EXPECT_NE(exported.find("\xB0"), std::string::npos) << "the degree sign as one Windows-1252 byte";
    // A path without a dot is refused.
    EXPECT_FALSE(view->WriteViewText("no-dot"));
}

TEST_F(BeamDataTest, OneRowTableTextHasThreeLines)
{
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    EXPECT_EQ(view->BuildTableText(), "");
    Choose([](CBeamDataSettings& s) {
        s.centroidRows = 1;
        s.shownStatistics = kShowValue | kShowMean;
    });
    view->AddSample();
    // Each row gives its name and then a line for each shown statistic, here the value with one
    // decimal and the mean with two.
    EXPECT_EQ(view->BuildTableText(), "Angular Centroid at 0.0° (deg)\r\nValue:0.0\r\nMean:0.00\r\n");
}

struct SavedKind {
    WorkspaceKind kind;
    std::size_t records;
    std::uint32_t samplesWritten;
};

TEST_F(BeamDataTest, WorkspaceRoundTripByKind)
{
    // Three records are always there, the statistics add five and the limits four. Kind 1 stores
    // the sample count of 2 although it carries no statistics, while kinds 5 and 3 store 0.
    const SavedKind kinds[] = {{8, 3 + 5 + 4, 2}, {16, 3 + 5 + 4, 2}, {5, 3 + 4, 0}, {3, 3, 0}, {1, 3, 2}};
    for (const SavedKind& k : kinds) {
        SCOPED_TRACE(k.kind);
        Open([](BeamTestDoc& d) { d.mfdMode = TRUE; });
        view->AddSample();
        view->AddSample();
        view->m_tables->maxLimitOn[1] = 1;
        view->m_tables->maxLimit[1] = 70.0;
        RecordImage::Writer writer;
        writer.ar.kind = k.kind;
        ASSERT_TRUE(view->SaveViewState(&writer.ar));
        // Even for the kinds that store a count of 0, saving must not reset the count of the open
        // window.
        EXPECT_EQ(view->m_settings.samplesTaken, 2u) << "the window keeps its count";
        const std::vector<char> image = writer.Bytes();
        std::size_t records = 0;
        // Steps from header to header. The payload length is the low-byte-first word at offset 2,
        // so 0x90 0x01 means 400 and moves on by 406. A length of 0xFFFF is taken as no payload,
        // so only the header is skipped.
        for (std::size_t at = 0; at + 6 <= image.size(); ++records) {
            const auto length = static_cast<std::uint16_t>(static_cast<unsigned char>(image[at + 2]) |
                                                           static_cast<unsigned char>(image[at + 3]) << 8);
            at += 6 + (length == 0xFFFF ? 0 : length);
        }
        EXPECT_EQ(records, k.records);

        Open([](BeamTestDoc& d) { d.mfdMode = TRUE; });
        RecordImage::Reader reader(image);
        reader.ar.kind = k.kind;
        // LoadViewState starts after the first record header, so the test has to take those six
        // bytes off the archive first.
        unsigned char typeHeader[6];
        reader.archive.ReadExactly(typeHeader, 6);
        ASSERT_TRUE(view->LoadViewState(&reader.ar));
        EXPECT_EQ(view->m_settings.samplesTaken, k.samplesWritten);
        EXPECT_EQ(view->m_tables->maxLimitOn[1], CarriesLimits(k.kind) ? 1u : 0u);
        if (CarriesStatistics(k.kind)) {
            EXPECT_EQ(Cells(0), std::vector<std::string>{"9.20"}) << "the loaded statistics are shown";
        }
    }
}

TEST_F(BeamDataTest, LoadedLimitsStayWithTheRowsTheyWereSavedWith)
{
    Open([](BeamTestDoc& d) { d.mfdMode = TRUE; });
    Choose([](CBeamDataSettings& s) { s.widthRows = 0x01; });
    // The rows here are width, mode-field diameter and area, so index 1 is the diameter.
    view->m_tables->minLimitOn[1] = 1;
    view->m_tables->minLimit[1] = 8.5;
    RecordImage::Writer writer;
    writer.ar.kind = 8;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    const std::vector<char> image = writer.Bytes();

    Open([](BeamTestDoc& d) { d.mfdMode = TRUE; });
    ASSERT_EQ(RowNames().size(), 2u) << "before loading: the MFD and area rows only";
    RecordImage::Reader reader(image);
    reader.ar.kind = 8;
    unsigned char typeHeader[6];
    reader.archive.ReadExactly(typeHeader, 6);
    // In the new window index 1 is the area row until the load. Treating the loaded limits as
    // belonging to the rows on show would carry this one along to index 2; it has to stay at index
    // 1 of the rows that the loaded settings bring.
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    ASSERT_EQ(RowNames().size(), 3u);
    EXPECT_EQ(view->m_tables->minLimitOn[0], 0u);
    EXPECT_EQ(view->m_tables->minLimitOn[1], 1u) << "the MFD row keeps its limit";
    EXPECT_EQ(view->m_tables->minLimit[1], 8.5);
    EXPECT_EQ(view->m_tables->minLimitOn[2], 0u);
}

TEST_F(BeamDataTest, LogFileHeaderAndLinesWithTime)
{
    const std::string path = configFolder_.Path() + "/run.plg";
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    view->m_settings.widthRows = 0x01;
    view->m_settings.centroidRows = 1;
    view->m_settings.shownStatistics = kShowValue | kShowMean | kShowMaxLimit;
    view->m_settings.logOutput = kLogFile;
    view->m_settings.logTime = 1;
    view->m_settings.logDate = 1;
    view->m_settings.logSerialNumber = 1;
    std::strcpy(view->m_settings.serialNumber, "SN7");
    view->m_settings.delimiter = 4;
    view->OpenLogOutput(path.c_str());
    view->BuildRows(TRUE);
    // With the 0.135 of its clip level this reads 2.0.
    doc->width = 1.865f;
    view->AddSample();
    // A limit that is switched off leaves an empty field, and each line ends with a delimiter,
    // hence the two commas in a row. The degree sign is a single byte in the file.
    EXPECT_EQ(FileText(path), "\"SN7\"\r\n\"01/02/2026\"\r\n\"Time\",\"13.5% Angular Width at 0.0\xB0 (deg)\",\"Mean\","
                              "\"Max Limit\",\"Angular Centroid at 0.0\xB0 (deg)\",\"Mean\",\"Max Limit\",\r\n"
                              "12:00:01,2.0,2.00,,0.0,0.00,,\r\n");
    // Only sample lines are counted, not the three header lines.
    EXPECT_EQ(view->m_logLineCount, 1);
}

TEST_F(BeamDataTest, LoggingStopsAtTheSizeLimitOfAnExistingFile)
{
    const std::string path = configFolder_.Path() + "/full.plg";
    // Each line is a lone line feed, so the file has as many bytes as lines, and the size check at
    // the end shows any added byte.
    std::ofstream(path, std::ios::binary) << std::string(16382, '\n');
    Open();
    view->m_settings.logOutput = kLogFile;
    view->OpenLogOutput(path.c_str());
    // Opening counts the lines already in the file, so the limit holds for the whole file and not
    // just for this session.
    EXPECT_EQ(view->m_logLineCount, 16382);
    view->AddSample();
    EXPECT_EQ(view->m_settings.logOutput, kLogNone);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Too many samples have been recorded.Logging has stopped.");
    EXPECT_EQ(boxes.shown[0].caption, "Tessarine Viewer");
    view->AddSample();
    EXPECT_EQ(FileText(path).size(), 16382u) << "nothing is logged after the stop";
}

TEST_F(BeamDataTest, PortThatIsNoSerialDeviceIsRefused)
{
    Open();
    view->m_settings.logOutput = kLogPort;
    // This device can be opened but is no terminal, so a successful open alone is not enough to
    // accept a port.
    view->OpenLogOutput("/dev/null");
    EXPECT_EQ(view->m_logOutput, nullptr);
    EXPECT_EQ(view->m_settings.logOutput, kLogNone);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not open specified port for data logging.");
}

TEST_F(BeamDataTest, LimitsDialogSetsTheStateIcons)
{
    Open();
    // Without any limit the state images shrink to one pixel, so the list keeps no room for icons.
    EXPECT_EQ(view->m_stateImages.ImageSize(), QSize(1, 1));
    // EditRowLimits works on the selected row, which the dialog names in its title.
    view->m_list.SetItemState(1, TRUE);
    {
        // The script is set up before the call because the dialog runs inside EditRowLimits, and
        // nothing after that call could press its buttons.
        ScriptedDialogDriver driver([](CDialog& live) {
            EXPECT_EQ(live.GetWindowText(), "Effective Area at  0.0° (µm²)");
            EXPECT_FALSE(live.GetDlgItem(IDC_MIN_LIMIT)->IsWindowEnabled());
            live.GetDlgItem(IDC_MAX_LIMIT_ON)->Click();
            EXPECT_TRUE(live.GetDlgItem(IDC_MAX_LIMIT)->IsWindowEnabled());
            live.SetDlgItemText(IDC_MAX_LIMIT, "50");
            live.GetDlgItem(IDOK)->Click();
        });
        view->EditRowLimits();
    }
    EXPECT_EQ(view->m_tables->maxLimitOn[1], 1u);
    EXPECT_EQ(view->m_tables->maxLimit[1], 50.0);
    EXPECT_GE(view->m_stateImages.ImageSize().width(), 16);
    EXPECT_EQ(doc->pauses, 1);

    view->m_list.SetItemState(1, TRUE);
    {
        ScriptedDialogDriver driver([](CDialog& live) {
            // The box is on from the first edit, so this click clears it. With the last limit
            // gone, the icons give up their room again.
            live.GetDlgItem(IDC_MAX_LIMIT_ON)->Click();
            live.GetDlgItem(IDOK)->Click();
        });
        view->EditRowLimits();
    }
    EXPECT_EQ(view->m_stateImages.ImageSize(), QSize(1, 1));
}

TEST_F(BeamDataTest, FontDialogChangesTheListFont)
{
    Open();
    QFont chosen("Liberation Serif");
    chosen.setPixelSize(20);
    chosen.setBold(true);
    ScriptedFontDialog fonts(chosen);
    view->OnFont();
    ASSERT_EQ(fonts.shown.size(), 1u);
    EXPECT_STREQ(view->m_settings.listFont.lfFaceName, "Liberation Serif");
    EXPECT_EQ(view->m_settings.listFont.lfWeight, 700);
    EXPECT_EQ(view->m_list.GetItemCount(), 2);

    // An empty choice stands for a cancelled dialog, which must leave the font as it was.
    ScriptedFontDialog cancelled(std::nullopt);
    view->OnFont();
    EXPECT_STREQ(view->m_settings.listFont.lfFaceName, "Liberation Serif");
}

TEST_F(BeamDataTest, TimingShowsTheRateAndIsOffInMfdMode)
{
    Open();
    CCmdUI timing(ID_TIMING);
    timing.DoUpdate(main, TRUE);
    EXPECT_FALSE(timing.IsEnabled());
    // The same command object is asked again, so the new state comes from the document's mode and
    // not from a fresh window.
    doc->mfdMode = FALSE;
    timing.DoUpdate(main, TRUE);
    EXPECT_TRUE(timing.IsEnabled());

    // No real rate is -1, so the check below also fails if the dialog never appears.
    int shownRate = -1;
    ScriptedDialogDriver driver([&](CDialog& live) {
        shownRate = static_cast<int>(dynamic_cast<CTimingDlg&>(live).m_rate);
        live.GetDlgItem(IDCANCEL)->Click();
    });
    main->SendMessage(WM_COMMAND, ID_TIMING);
    EXPECT_EQ(shownRate, 5);
    // Leaving by Cancel must also undo any suspension of the document.
    EXPECT_EQ(doc->SuspendCount(), 0);
}

TEST_F(BeamDataTest, ChoicesGoBackToTheProfile)
{
    Open();
    view->m_settings.userAngle1 = -45;
    view->m_settings.rollingLength = 33;
    // The first window is closed before the second is opened, so the values can reach the second
    // only through what was stored.
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Deliver();
    Open();
    EXPECT_EQ(view->m_settings.userAngle1, -45);
    EXPECT_EQ(view->m_settings.rollingLength, 33);
}

} // namespace

namespace {

// Leaves a picture of the window for a person to look at (TAV_PICTURE_DIR, /tmp by default).
TEST_F(BeamDataTest, PictureOfTheWindowWithLimits)
{
    Open([](BeamTestDoc& d) { d.scanMode = 2; });
    view->GetParentFrame()->MoveWindow(0, 0, 760, 360);
    Choose([](CBeamDataSettings& s) {
        s.widthRows = 0x05;
        s.centroidRows = 1;
        s.ratioRows = 0x01;
        s.shownStatistics = 0x7F;
    });
    // Two width levels on two axes fill rows 0 to 3, which makes row 4 the ratio. The three limits
    // are set so that the picture shows each icon: within, above and below.
    view->m_tables->minLimitOn[0] = 1;
    view->m_tables->minLimit[0] = 10.0;
    view->m_tables->maxLimitOn[1] = 1;
    view->m_tables->maxLimit[1] = 10.0;
    view->m_tables->minLimitOn[4] = 1;
    view->m_tables->minLimit[4] = 1.5;
    // The limits were written straight into the tables, past the dialog, so the icon size and the
    // rows have to be brought up to date by hand.
    view->UpdateStateImageSize();
    view->RefreshRows(FALSE);
    for (float width : {10.2f, 10.6f, 10.4f}) {
        doc->width = width;
        view->AddSample();
    }
    Deliver();
    const QImage picture = main->Widget()->grab().toImage();
    PictureFolder().Save(picture, "beam-statistics.png");
    // The icons follow the last sample, not the mean. Its width of 10.4 plus the clip level is
    // above 10, which satisfies the minimum in row 0 and breaks the maximum in row 1.
    EXPECT_EQ(view->m_list.GetItemImage(0), 1);
    EXPECT_EQ(view->m_list.GetItemImage(1), 3);
    EXPECT_EQ(view->m_list.GetItemImage(4), 2);
}

} // namespace
