/*
 * Drives the Parameters, File Logging and Measurement Limits boxes through scripts that click and
 * type while the modal call runs, then checks the view's settings, the message boxes and the files
 * on disk. A script usually ends with OK or Cancel, and the checks after it see what that choice
 * left behind. The main rule under test is that a refused OK changes neither settings nor files,
 * and that an existing log is touched only once the other entries are valid and the question about
 * it is answered.
 */
#include "BeamViewHarness.h"
#include "support/FileText.h"

#include "views/beamstats/BeamStatParamsDlg.h"
#include "views/beamstats/FileLoggingDlg.h"
#include "views/beamstats/MeasurementLimitsDlg.h"
#include "support/TestPicture.h"

#include <QDialog>
#include <QString>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

class BeamStatDialogsTest : public ::testing::Test, protected BeamViewHarness {
protected:
    // Runs the Parameters command; `steps` drive the Parameters box, `fileSteps` the File Logging
    // box when it opens.
    void RunParameters(std::function<void(CDialog&)> steps, std::function<void(CDialog&)> fileSteps = {})
    {
        // One driver serves both boxes, because File Logging opens from within the Parameters box.
        // The dynamic type decides which script runs, and the File Logging branch returns early so
        // that the Parameters steps are not applied to the wrong box.
        ScriptedDialogDriver driver([&](CDialog& live) {
            if (dynamic_cast<CFileLoggingDlg*>(&live) != nullptr) {
                ++fileQuestions;
                if (fileSteps) {
                    fileSteps(live);
                }
                return;
            }
            steps(live);
        });
        // The driver must be in scope during this call, since the scripts run inside it. They may
        // capture locals of the test by reference, because the call has returned before those
        // locals go away.
        view->OnParameters();
    }
    static bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
    // Whether OK or Cancel has ended the dialog.
    static bool Ended(CDialog& d) { return d.Widget()->result() != 0; }

    // Counts File Logging boxes over all runs within one test. It starts at zero each time because
    // the test library builds a new fixture for each test.
    int fileQuestions = 0;
};

TEST_F(BeamStatDialogsTest, EnableRules)
{
    // The test document starts in mode-field mode, so it is switched off here to see the two
    // mode-field row choices greyed.
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    RunParameters([](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDC_MFD_ROWS));
        EXPECT_FALSE(Enabled(d, IDC_AREA_ROWS));
        EXPECT_FALSE(Enabled(d, IDC_RATIO_135)) << "ratio rows need perpendicular scans";
        EXPECT_FALSE(Enabled(d, IDC_USER_CLIP1));
        d.GetDlgItem(IDC_NA_USER1)->Click();
        EXPECT_TRUE(Enabled(d, IDC_USER_CLIP1));
        EXPECT_FALSE(Enabled(d, IDC_USER_CLIP2));

        // Each mode enables only its own number field. Continuous comes last, right after Finite,
        // so it also shows that a field enabled before is greyed again.
        const struct {
            UINT radio;
            bool rolling;
            bool finite;
        } modes[] = {{IDC_ROLLING, true, false}, {IDC_FINITE, false, true}, {IDC_CONTINUOUS, false, false}};
        for (const auto& m : modes) {
            d.GetDlgItem(static_cast<int>(m.radio))->Click();
            EXPECT_EQ(Enabled(d, IDC_ROLLING_LENGTH), m.rolling) << m.radio;
            EXPECT_EQ(Enabled(d, IDC_FINITE_COUNT), m.finite) << m.radio;
        }
        const struct {
            UINT radio;
            bool path;
            bool port;
            bool details;
        } outputs[] = {{IDC_LOG_FILE, true, false, true}, {IDC_LOG_PORT, false, true, true}, {IDC_LOG_NONE, false, false, false}};
        for (const auto& o : outputs) {
            d.GetDlgItem(static_cast<int>(o.radio))->Click();
            EXPECT_EQ(Enabled(d, IDC_LOG_PATH), o.path) << o.radio;
            EXPECT_EQ(Enabled(d, IDC_LOG_PORT_NAME), o.port) << o.radio;
            // The delimiter, time, date and serial number controls follow whether there is an
            // output at all, not which kind it is.
            for (UINT id : {IDC_DELIMITER_LABEL, IDC_DELIMITER, IDC_LOG_TIME, IDC_LOG_DATE, IDC_LOG_SERIAL, IDC_SERIAL_NUMBER}) {
                EXPECT_EQ(Enabled(d, id), o.details) << o.radio << " " << id;
            }
        }
        d.GetDlgItem(IDC_AMPLITUDE_USER2)->Click();
        EXPECT_TRUE(Enabled(d, IDC_USER_ANGLE2));
        EXPECT_FALSE(Enabled(d, IDC_USER_ANGLE1));
        d.GetDlgItem(IDCANCEL)->Click();
    });
}

TEST_F(BeamStatDialogsTest, OkWritesTheChoicesBackAndRebuildsTheTable)
{
    Open([](BeamTestDoc& d) { d.mfdMode = FALSE; });
    // Set before the box opens, so that a ratio choice is present even though the default scan
    // mode greys the ratio rows.
    view->m_settings.ratioRows = 0x10;
    RunParameters([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_DELIMITER), "Comma");
        EXPECT_EQ(d.GetDlgItemText(IDC_LOG_PORT_NAME), "COM1:");
        d.GetDlgItem(IDC_WIDTH_135)->Click();
        // The preset bit 0x10 shows up as this ticked box; it is read here, never clicked.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_RATIO_5), 1u);
        d.GetDlgItem(IDC_WIDTH_USER1)->Click();
        // The two user values convert differently: 13.54 percent is rounded to 135 tenths, while
        // -12.37 degrees is cut towards zero to -123.
        d.SetDlgItemText(IDC_USER_CLIP1, "13.54");
        d.GetDlgItem(IDC_AMPLITUDE_USER1)->Click();
        d.SetDlgItemText(IDC_USER_ANGLE1, "-12.37");
        d.GetDlgItem(IDC_SHOW_MEAN)->Click();
        d.GetDlgItem(IDC_ROLLING)->Click();
        d.SetDlgItemText(IDC_ROLLING_LENGTH, "4");
        d.SetDlgItemText(IDC_DELIMITER, "Semicolon");
        d.GetDlgItem(IDOK)->Click();
    });
    const CBeamDataSettings& s = view->m_settings;
    // The two width boxes clicked above leave two bits, 0x01 and 0x10.
    EXPECT_EQ(s.widthRows, 0x11u);
    EXPECT_EQ(s.ratioRows, 0x10u) << "written although greyed";
    EXPECT_EQ(s.userClip1, 135);
    EXPECT_EQ(s.userAngle1, -123);
    EXPECT_EQ(s.amplitudeRows, 0x04u);
    EXPECT_EQ(s.shownStatistics, kShowValue | kShowMean);
    EXPECT_EQ(s.statisticsMode, kStatisticsRolling);
    EXPECT_EQ(s.rollingLength, 4);
    EXPECT_EQ(s.delimiter, 3u);
    EXPECT_NE(view->m_rollingStats[0], nullptr);
    // Two width rows and one amplitude row make three; the ratio row adds none although its bit is
    // stored.
    EXPECT_EQ(view->m_list.GetItemCount(), 3);
    // Zero means that each suspension of the measurement was matched by a resumption once the
    // command returned.
    EXPECT_EQ(doc->SuspendCount(), 0);
}

TEST_F(BeamStatDialogsTest, ValuesOutOfRangeKeepTheDialogOpen)
{
    Open();
    // Each text is wrong in one field only, so the single message box belongs to it. The text
    // "nan" is a case of its own: comparisons with a NaN are false, so a test of the form "below
    // minimum or above maximum" would let it pass.
    const struct {
        UINT id;
        const char* text;
    } refused[] = {{IDC_ROLLING_LENGTH, "101"}, {IDC_FINITE_COUNT, "16384"}, {IDC_USER_ANGLE1, "90.5"},
                   {IDC_USER_CLIP2, "nan"}};
    for (const auto& r : refused) {
        // Starts as true so that a run in which the script never executes fails the check below.
        bool ended = true;
        const std::size_t boxesBefore = boxes.shown.size();
        RunParameters([&](CDialog& d) {
            d.SetDlgItemText(static_cast<int>(r.id), r.text);
            d.GetDlgItem(IDOK)->Click();
            ended = Ended(d);
            // The refused OK has left the box open, so Cancel closes it.
            d.GetDlgItem(IDCANCEL)->Click();
        });
        EXPECT_FALSE(ended) << r.text;
        EXPECT_EQ(boxes.shown.size(), boxesBefore + 1) << r.text;
        EXPECT_EQ(view->m_settings.rollingLength, 10) << r.text;
    }

    const std::size_t boxesBefore = boxes.shown.size();
    RunParameters([](CDialog& d) {
        d.SetDlgItemText(IDC_LOG_PORT_NAME, "/dev/ttyUSB0-and-more");
        d.GetDlgItem(IDOK)->Click();
        d.GetDlgItem(IDCANCEL)->Click();
    });
    EXPECT_EQ(boxes.shown.size(), boxesBefore + 1) << "a port name longer than its field is refused";
    EXPECT_STREQ(view->m_settings.portName, "COM1:");
    RunParameters([](CDialog& d) {
        d.SetDlgItemText(IDC_SERIAL_NUMBER, "0123456789abcdefgh");
        d.GetDlgItem(IDOK)->Click();
    });
    // The serial number is shortened to 15 of the 18 characters typed, unlike the port name above,
    // which is refused whole.
    EXPECT_STREQ(view->m_settings.serialNumber, "0123456789abcde");
}

TEST_F(BeamStatDialogsTest, ExistingLogFileIsKeptUntilTheChoiceIsFinal)
{
    // The base name has no extension and the file on disk does, so the existing file can be found
    // only after the box has added ".plg".
    const std::string base = configFolder_.Path() + "/run";
    const std::string path = base + ".plg";
    std::ofstream(path, std::ios::binary) << "old line\r\n";
    Open();
    const auto chooseFile = [&](CDialog& d) {
        d.GetDlgItem(IDC_LOG_FILE)->Click();
        d.SetDlgItemText(IDC_LOG_PATH, base.c_str());
    };

    // Overwrite chosen while another value is wrong: nothing is asked and nothing deleted.
    RunParameters([&](CDialog& d) {
        chooseFile(d);
        d.SetDlgItemText(IDC_ROLLING_LENGTH, "150");
        d.GetDlgItem(IDOK)->Click();
        EXPECT_EQ(d.GetDlgItemText(IDC_LOG_PATH), path) << "the extension was added";
        d.GetDlgItem(IDCANCEL)->Click();
    });
    // The other values are checked before the question about the file is asked.
    EXPECT_EQ(fileQuestions, 0);
    EXPECT_EQ(FileText(path), "old line\r\n");

    // Cancel in the question keeps the Parameters box open.
    bool stayedOpen = false;
    RunParameters(
        [&](CDialog& d) {
            chooseFile(d);
            d.GetDlgItem(IDOK)->Click();
            // Read between the cancelled question and the Cancel below, because afterwards the box
            // has ended in either case.
            stayedOpen = !Ended(d);
            d.GetDlgItem(IDCANCEL)->Click();
        },
        [](CDialog& q) { q.GetDlgItem(IDCANCEL)->Click(); });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(FileText(path), "old line\r\n");
    EXPECT_EQ(view->m_settings.logOutput, kLogNone);

    // Append: a new header block after the old lines.
    RunParameters([&](CDialog& d) {
        chooseFile(d);
        d.GetDlgItem(IDOK)->Click();
    },
                  [](CDialog& q) { q.GetDlgItem(IDC_FILE_APPEND)->Click(); });
    EXPECT_EQ(view->m_settings.logOutput, kLogFile);
    // The header quotes each column name, puts a comma after each and ends with a carriage return
    // and line feed. The degree, micro and square signs are single bytes in the file, not UTF-8
    // pairs.
    EXPECT_EQ(FileText(path), "old line\r\n\"Mode-Field Diameter at 0.0\xB0 (\xB5m)\",\"Effective Area at  0.0\xB0 (\xB5m\xB2)\",\r\n");
    EXPECT_EQ(view->m_logLineCount, 2) << "one line feed in the file, then the refresh after the rebuild";

    // Overwrite: the file starts anew with the header.
    RunParameters([&](CDialog& d) { d.GetDlgItem(IDOK)->Click(); },
                  [](CDialog& q) { q.GetDlgItem(IDC_FILE_OVERWRITE)->Click(); });
    EXPECT_EQ(FileText(path), "\"Mode-Field Diameter at 0.0\xB0 (\xB5m)\",\"Effective Area at  0.0\xB0 (\xB5m\xB2)\",\r\n");
    // The cancelled, appending and overwriting runs asked once each; the run with the wrong
    // rolling length did not ask.
    EXPECT_EQ(fileQuestions, 3);
}

TEST_F(BeamStatDialogsTest, TextsLongerInBytesThanTheirFieldsAreRefusedAndNothingIsDeleted)
{
    // A log path within the 255 characters of its field whose UTF-8 bytes pass the 255 it holds;
    // its first 255 bytes name another file, which is there too.
    std::string path = configFolder_.Path() + "/";
    // Each é takes two bytes, so the remaining room must be even for the loop to stop at exactly
    // 255. With a 20-byte start, 235 bytes remain; one "x" makes it 234, which 117 letters fill.
    if ((255 - path.size()) % 2 != 0) {
        path += "x";
    }
    while (path.size() < 255) {
        path += "\xC3\xA9"; // é
    }
    const std::string cut = path;
    // Three more letters and the extension add 10 bytes, making 265, while the first 255 still
    // spell the name in `cut`.
    path += "\xC3\xA9\xC3\xA9\xC3\xA9.plg";
    // QString counts UTF-16 units, one for each é, so the text stays within a limit counted in
    // characters.
    ASSERT_LE(QString::fromStdString(path).size(), 255);
    std::ofstream(path, std::ios::binary) << "named\r\n";
    std::ofstream(cut, std::ios::binary) << "other\r\n";
    Open();

    // The texts are short in characters but long in bytes: the serial number has 8 characters in
    // 16 bytes, the port name 12 characters in 16 bytes.
    const struct {
        UINT id;
        std::string text;
    } refused[] = {{IDC_LOG_PATH, path},
                   {IDC_SERIAL_NUMBER, "\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5"}, // 8 × µ
                   {IDC_LOG_PORT_NAME, "/dev/tty\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}};
    for (const auto& r : refused) {
        bool ended = true;
        const std::size_t boxesBefore = boxes.shown.size();
        RunParameters(
            [&](CDialog& d) {
                d.GetDlgItem(IDC_LOG_FILE)->Click();
                // A harmless path is entered first, so in the serial number and port cases only
                // the text set next can be refused. In the path case that text replaces this one.
                d.SetDlgItemText(IDC_LOG_PATH, (configFolder_.Path() + "/new.plg").c_str());
                d.SetDlgItemText(static_cast<int>(r.id), r.text.c_str());
                d.GetDlgItem(IDOK)->Click();
                ended = Ended(d);
                d.GetDlgItem(IDCANCEL)->Click();
            },
            [](CDialog& q) { q.GetDlgItem(IDC_FILE_OVERWRITE)->Click(); });
        EXPECT_FALSE(ended) << r.id;
        EXPECT_EQ(boxes.shown.size(), boxesBefore + 1) << r.id;
    }
    // Any question would have been answered with Overwrite, so a question asked too early would
    // show here and in the file contents below.
    EXPECT_EQ(fileQuestions, 0);
    EXPECT_EQ(FileText(path), "named\r\n");
    EXPECT_EQ(FileText(cut), "other\r\n");
    EXPECT_EQ(view->m_settings.logOutput, kLogNone);
}

TEST_F(BeamStatDialogsTest, CancelReopensOnlyAnOutputThatWasOpen)
{
    const std::string path = configFolder_.Path() + "/from-workspace.plg";
    Open();
    // The settings are filled in directly, as if loaded, without opening an output. Cancel must
    // therefore find nothing to reopen.
    view->m_settings.logOutput = kLogFile;
    std::strcpy(view->m_settings.logFilePath, path.c_str());
    RunParameters([](CDialog& d) { d.GetDlgItem(IDCANCEL)->Click(); });
    EXPECT_EQ(view->m_logOutput, nullptr);
    EXPECT_FALSE(std::ifstream(path).good()) << "a path read from a workspace is not created by Cancel";
}

TEST_F(BeamStatDialogsTest, LimitsDialogRefusesAMaximumBelowTheMinimum)
{
    Open();
    // Equal limits are accepted, and the order matters only when both limits are on: 6 and 5 pass
    // with the maximum off. Infinity is refused as a value.
    const struct {
        bool minOn;
        bool maxOn;
        const char* min;
        const char* max;
        bool accepted;
    } cases[] = {{true, true, "5", "5", true},
                 {true, true, "6", "5", false},
                 {true, false, "6", "5", true},
                 {true, true, "inf", "5", false}};
    for (const auto& c : cases) {
        CMeasurementLimitsDlg dialog(view);
        dialog.m_minOn = c.minOn;
        dialog.m_maxOn = c.maxOn;
        bool ended = false;
        ScriptedDialogDriver driver([&](CDialog& d) {
            d.SetDlgItemText(IDC_MIN_LIMIT, c.min);
            d.SetDlgItemText(IDC_MAX_LIMIT, c.max);
            d.GetDlgItem(IDOK)->Click();
            ended = Ended(d);
            if (!ended) {
                d.GetDlgItem(IDCANCEL)->Click();
            }
        });
        // The script runs inside this call, so `ended` is known only after it returns. A refused
        // pair is then cancelled by the script, hence IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.min << " " << c.max;
        EXPECT_EQ(ended, c.accepted);
    }
    // One box each for the reversed pair and for "inf", in the order of the cases.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "Minimum value must be smaller than maximum value!");
}

} // namespace

namespace {

// Pictures of the three dialogs, kept for a person to look at when TAV_PICTURE_DIR names a folder.
TEST_F(BeamStatDialogsTest, PicturesOfTheDialogs)
{
    const PictureFolder pictures;
    Open([](BeamTestDoc& d) { d.scanMode = 2; });
    const auto picture = [&](CDialog& d, const char* name) {
        // The box is shown and pending events are delivered before the grab, so that the picture
        // holds the laid-out controls.
        d.Widget()->show();
        Deliver();
        const QImage image = d.Widget()->grab().toImage();
        SCOPED_TRACE(name);
        ExpectEditTextsShown(image, *d.Widget());
        pictures.Save(image, std::string("beam-") + name + ".png");
    };
    const std::string path = configFolder_.Path() + "/shown.plg";
    // The file must exist, or OK would not lead to the File Logging box that the second script
    // photographs.
    std::ofstream(path) << "x\n";
    RunParameters(
        [&](CDialog& d) {
            d.GetDlgItem(IDC_LOG_FILE)->Click();
            d.SetDlgItemText(IDC_LOG_PATH, path.c_str());
            d.GetDlgItem(IDC_ROLLING)->Click();
            picture(d, "parameters");
            d.GetDlgItem(IDOK)->Click();
        },
        [&](CDialog& q) {
            picture(q, "file-logging");
            q.GetDlgItem(IDCANCEL)->Click();
        });
    CMeasurementLimitsDlg limits(view);
    limits.m_title = "13.5% Angular Width at 0.0° (deg)";
    limits.m_minOn = TRUE;
    limits.m_min = 1.5;
    ScriptedDialogDriver driver([&](CDialog& d) {
        picture(d, "limits");
        d.GetDlgItem(IDCANCEL)->Click();
    });
    limits.DoModal();
}

} // namespace
