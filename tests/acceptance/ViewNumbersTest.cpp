// A number each kind of window shows, read from the screen, against the same number worked out
// in the test from the records of the composed workspace with a plain loop.
#include "acceptance/LittleEndianBytes.h"
#include "acceptance/PlotProbe.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"
#include "acceptance/WorkspaceRecords.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/scene/ModelSettings.h"
#include "views/timestats/TimeStatSettings.h"

#include <QPlainTextEdit>
#include <QTreeView>
#include <iomanip>
#include <sstream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

const QRgb kRectangularGrid = qRgb(255, 0, 0);
const QRgb kCurveWhite = qRgb(255, 255, 255);

bool IsColour(QRgb pixel, QRgb colour)
{
    return (pixel & 0xFFFFFFu) == (colour & 0xFFFFFFu);
}

float Highest(const std::vector<float>& values)
{
    float highest = 0.0F;
    for (const float value : values) {
        highest = std::max(highest, value);
    }
    return highest;
}

struct ShownCounts {
    double counts;
    double countsPerPixel;
};

// The counts at the top of the curve of the upper panel of a Rectangular window in counts: its
// grid lines stand at 0, 50, 100, 150, 200, 250 and 255 counts, so the distance from the zero
// line to the 200 line gives the scale.
std::optional<ShownCounts> PeakCountsShown(const QImage& picture)
{
    std::vector<int> lines = PlotProbe::LinesAcross(picture, {kRectangularGrid, kCurveWhite});
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](int y) { return y >= picture.height() / 2; }), lines.end());
    if (lines.size() < 7) {
        return std::nullopt;
    }
    const int zero = lines.back();
    const int line200 = lines[lines.size() - 5];
    const std::optional<int> top = PlotProbe::TopRowOf(picture, kCurveWhite, 0, zero - 2);
    if (!top || zero <= line200) {
        return std::nullopt;
    }
    const double perPixel = 200.0 / (zero - line200);
    return ShownCounts{(zero - *top) * perPixel, perPixel};
}

TEST(ViewNumbers, RectangularInCountsPeaksAtTheProfilesHighestCount)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_RECTANGULAR)}, session.Folder(), "composed");
    const float highest = Highest(WorkspaceRecords(path).Floats(WorkspaceRecords::kFirstAxisProfile));
    ASSERT_TRUE(session.Start({path}));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Units", "Counts"}));
    std::optional<ShownCounts> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = PeakCountsShown(session.GrabView(0));
        return shown && std::fabs(shown->counts - highest) <= std::max(2.0, 1.5 * shown->countsPerPixel);
    })) << "the curve peaks at " << (shown ? shown->counts : -1.0) << " counts, the profile at " << highest;
}

const QRgb kPowerGrid = qRgb(0, 255, 0);
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kAzimuthScansAt = 24;
constexpr std::size_t kTotalPowerAt = 68;

// The half-angle of the cone about the optical axis that holds half the power of the 3D set: its
// azimuth scans (the last repeats the first at 180 degrees) above `noise` weighted by sin(theta)
// over each half.
double HalfPowerAngle(const WorkspaceRecords& records, std::size_t azimuthScans, float noise = 0.0F)
{
    constexpr int kSamples = 3241;
    constexpr int kAxisSample = 1620;
    std::vector<double> ring(kAxisSample + 1, 0.0);
    for (std::size_t k = 0; k < azimuthScans; ++k) {
        const std::vector<float> scan = records.Floats(WorkspaceRecords::kFirstAzimuthScan + k);
        for (int i = 0; i < kSamples; ++i) {
            const int away = std::abs(i - kAxisSample);
            ring[away] += std::max(scan[i] - noise, 0.0F) * std::sin(away / 18.0 * kPi / 180.0);
        }
    }
    double total = 0.0;
    for (const double each : ring) {
        total += each;
    }
    double sum = 0.0;
    for (int away = 0; away <= kAxisSample; ++away) {
        sum += ring[away];
        if (sum >= total / 2.0) {
            return away / 18.0;
        }
    }
    return 90.0;
}

struct ShownAngle {
    double degrees;
    double degreesPerPixel;
};

// Where the Power window's curve (0 to 90 degrees between the frame's sides) first reaches half
// its final height above the frame's bottom.
std::optional<ShownAngle> HalfPowerAngleShown(const QImage& picture)
{
    const std::vector<int> sides = PlotProbe::LinesDown(picture, kPowerGrid, 0.3);
    const std::vector<int> rows = PlotProbe::LinesAcross(picture, {kPowerGrid, kCurveWhite}, 0.3);
    if (sides.size() < 2 || rows.empty()) {
        return std::nullopt;
    }
    const QImage plot = picture.copy(sides.front() + 1, 0, sides.back() - sides.front() - 1, rows.back());
    const std::optional<int> top = PlotProbe::TopRowOf(plot, kCurveWhite, 0, plot.height() - 1);
    if (!top) {
        return std::nullopt;
    }
    const int half = (*top + rows.back()) / 2;
    for (int x = 0; x < plot.width(); ++x) {
        for (int y = *top; y <= half; ++y) {
            if (IsColour(plot.pixel(x, y), kCurveWhite)) {
                const double perPixel = 90.0 / (sides.back() - sides.front());
                return ShownAngle{(x + 1) * perPixel, perPixel};
            }
        }
    }
    return std::nullopt;
}

TEST(ViewNumbers, PowerCurveReachesHalfItsPowerAtTheConeThatHoldsHalfThe3DSet)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_POWER)}, session.Folder(), "composed");
    // A total power from the 3D integral: without one the window shows no curve.
    WorkspaceRecords records(path);
    records.PutFloatField(WorkspaceRecords::kScanSettings, kTotalPowerAt, 1.0F);
    ASSERT_TRUE(records.Save(path));
    const double expected =
        HalfPowerAngle(records, LittleEndianAt(records.Payload(WorkspaceRecords::kScanSettings), kAzimuthScansAt, 2));
    ASSERT_TRUE(session.Start({path}));
    std::optional<ShownAngle> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = HalfPowerAngleShown(session.GrabView(0));
        return shown && std::fabs(shown->degrees - expected) <= std::max(0.5, 2.0 * shown->degreesPerPixel);
    })) << "half the power at " << (shown ? shown->degrees : -1.0) << "°, the 3D set at " << expected << "°";
}

// The sample is as a 3D acquisition leaves it, its total power that of the whole 3D set.
TEST(ViewNumbers, TheSamplesPowerWindowShowsItsCurve)
{
    ProgramSession session;
    const WorkspaceRecords records(TAV_SAMPLE);
    const std::size_t azimuthScans = LittleEndianAt(records.Payload(WorkspaceRecords::kScanSettings), kAzimuthScansAt, 2);
    // The noise peak of each scan follows the set, which repeats its first scan at 180 degrees.
    const std::vector<float> noisePeaks = records.Floats(WorkspaceRecords::kFirstAzimuthScan + azimuthScans + 1);
    ASSERT_FALSE(noisePeaks.empty());
    const double expected =
        HalfPowerAngle(records, azimuthScans, *std::max_element(noisePeaks.begin(), noisePeaks.end()));
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ShowKinds(session, {KindNamed("Power")});
    std::optional<ShownAngle> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = HalfPowerAngleShown(session.GrabView(0));
        return shown && std::fabs(shown->degrees - expected) <= std::max(0.5, 2.0 * shown->degreesPerPixel);
    })) << "half the power at " << (shown ? shown->degrees : -1.0) << "°, the 3D set at " << expected << "°";
}

constexpr std::size_t kPhiAt = 16;
constexpr std::uint32_t kHalfWidthRows = 0x04;

// The texts of the first column of the Beam Statistics table.
std::vector<std::string> ParameterNames(const ProgramSession& session)
{
    std::vector<std::string> names;
    const auto* table = session.Windows().at(0).view->findChild<QTreeView*>();
    if (table == nullptr || table->model() == nullptr) {
        return names;
    }
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        names.push_back(table->model()->index(row, 0).data().toString().toStdString());
    }
    return names;
}

std::string AtDegrees(double degrees)
{
    std::ostringstream text;
    text << "at " << std::fixed << std::setprecision(1) << degrees << "\u00B0";
    return text.str();
}

bool Names(const std::vector<std::string>& names, const std::string& part)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return name.find(part) != std::string::npos; });
}

// A workspace of one Beam Statistics window whose settings `choose` changes, written as
// `folder`/composed.kvd, its scan settings changed by `edit`.
std::string BeamStatisticsWorkspace(const std::string& folder, const std::function<void(CBeamDataSettings&)>& choose,
                                    const std::function<void(WorkspaceRecords&)>& edit)
{
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_BEAM_STATISTICS)}, folder, "composed");
    WorkspaceRecords records(path);
    edit(records);
    // The window's settings, before its nine tables.
    const std::size_t windowSettings = records.Count() - 10;
    const std::vector<char> stored = records.Payload(windowSettings);
    EXPECT_EQ(stored.size(), CBeamDataSettings::kSize);
    unsigned char bytes[CBeamDataSettings::kSize] = {};
    std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), CBeamDataSettings::kSize), bytes);
    CBeamDataSettings beamSettings;
    beamSettings.Decode(bytes);
    choose(beamSettings);
    beamSettings.Encode(bytes);
    records.Replace(windowSettings, std::vector<char>(bytes, bytes + CBeamDataSettings::kSize));
    EXPECT_TRUE(records.Save(path));
    return path;
}

TEST(ViewNumbers, BeamStatisticsNameEachAxisByItsAzimuth)
{
    constexpr float kPhi = 12.5F;
    ProgramSession session;
    // The 50 % width row of each axis shown.
    const std::string path = BeamStatisticsWorkspace(
        session.Folder(), [](CBeamDataSettings& beam) { beam.widthRows = kHalfWidthRows; },
        [](WorkspaceRecords& records) { records.PutFloatField(WorkspaceRecords::kScanSettings, kPhiAt, kPhi); });
    // The second axis stands at right angles to the first, within a half turn of the axis.
    const double second = kPhi > 0.0F ? kPhi - 90.0 : kPhi + 90.0;
    ASSERT_TRUE(session.Start({path}));
    std::vector<std::string> names;
    EXPECT_TRUE(session.WaitUntil([&] {
        names = ParameterNames(session);
        return Names(names, AtDegrees(kPhi)) && Names(names, AtDegrees(second));
    })) << "rows: " << ::testing::PrintToString(names);
}

// The number in the value column of the first row whose name starts so; none when no row does.
std::optional<double> ValueShown(const ProgramSession& session, const std::string& nameStart)
{
    const auto* table = session.Windows().at(0).view->findChild<QTreeView*>();
    if (table == nullptr || table->model() == nullptr) {
        return std::nullopt;
    }
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString().toStdString().rfind(nameStart, 0) == 0) {
            bool number = false;
            const double value = table->model()->index(row, 1).data().toString().toDouble(&number);
            return number ? std::optional<double>(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The full width, in degrees, of a profile of 3241 samples 1/18 degree apart where it stands
// above `share` of its highest value, its edges found between samples.
double WidthAt(const std::vector<float>& profile, double share)
{
    const double level = share * Highest(profile);
    const auto crossing = [&](std::size_t inside, std::size_t outside) {
        const double part = (profile[inside] - level) / (profile[inside] - profile[outside]);
        return (static_cast<double>(inside) + part * (static_cast<double>(outside) - static_cast<double>(inside))) / 18.0;
    };
    std::size_t first = 0;
    while (first + 1 < profile.size() && profile[first] < level) {
        ++first;
    }
    std::size_t last = profile.size() - 1;
    while (last > first && profile[last] < level) {
        --last;
    }
    if (first == 0 || last + 1 >= profile.size()) {
        return 0.0;
    }
    return crossing(last, last + 1) - crossing(first, first - 1);
}

TEST(ViewNumbers, BeamStatisticsHalfWidthRowShowsTheProfilesWidthAtHalfItsHeight)
{
    ProgramSession session;
    const std::string path = BeamStatisticsWorkspace(
        session.Folder(), [](CBeamDataSettings& beam) { beam.widthRows = kHalfWidthRows; }, [](WorkspaceRecords&) {});
    const std::vector<float> profile = WorkspaceRecords(path).Floats(WorkspaceRecords::kFirstAxisProfile);
    const double expected = WidthAt(profile, 0.5);
    // The row must tell the half width from the widths at the other levels.
    ASSERT_GT(WidthAt(profile, 0.135) - expected, 2.0);
    ASSERT_TRUE(session.Start({path}));
    // A workspace read from a file holds no sample until the data is computed again.
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Recompute"}));
    std::optional<double> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = ValueShown(session, "50.0% Angular Width at 0.0");
        return shown && std::fabs(*shown - expected) <= std::max(0.2, 0.02 * expected);
    })) << "the row shows " << (shown ? *shown : -1.0) << "°, the profile is " << expected << "° wide at half its height";
}

constexpr std::size_t kUnitsAt = 72;
constexpr std::size_t kMfdModeAt = 96;
constexpr std::uint32_t kDecibels = 3;
constexpr std::uint32_t kPeakAmplitudeRow = 0x02;

TEST(ViewNumbers, BeamStatisticsPeakAmplitudeInDecibelsIsTenTimesTheLogOfTheHighestCount)
{
    ProgramSession session;
    const std::string path = BeamStatisticsWorkspace(
        session.Folder(), [](CBeamDataSettings& beam) { beam.amplitudeRows = kPeakAmplitudeRow; },
        [](WorkspaceRecords& records) {
            records.PutField(WorkspaceRecords::kScanSettings, kMfdModeAt, 1, 4);
            records.PutField(WorkspaceRecords::kScanSettings, kUnitsAt, kDecibels, 2);
        });
    const double expected = 10.0 * std::log10(Highest(WorkspaceRecords(path).Floats(WorkspaceRecords::kFirstAxisProfile)));
    ASSERT_TRUE(session.Start({path}));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Recompute"}));
    std::optional<double> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = ValueShown(session, "Peak Amplitude at 0.0");
        return shown && std::fabs(*shown - expected) <= 0.05;
    })) << "the row shows " << (shown ? *shown : -1.0) << " dB, the highest count is " << expected << " dB";
}

const QRgb kPolarGrid = qRgb(0, 255, 0);
constexpr double kRawFullScale = 255.0;

struct ShownShare {
    double percent;
    double percentPerPixel;
};

// The upper half of a Polar window: its 0 to 90 degree spokes lie on one row through the centre,
// the rim as far from it as they reach; the curve's top stands over the centre at its share of
// the rim.
std::optional<ShownShare> PolarPeakShown(const QImage& picture)
{
    int centreRow = -1;
    int runStart = 0;
    int runLength = 0;
    for (int y = 0; y < picture.height() / 2; ++y) {
        int start = 0;
        for (int x = 0; x <= picture.width(); ++x) {
            const bool line = x < picture.width() &&
                              (IsColour(picture.pixel(x, y), kPolarGrid) || IsColour(picture.pixel(x, y), kCurveWhite));
            if (!line) {
                if (x - start > runLength) {
                    runLength = x - start;
                    runStart = start;
                    centreRow = y;
                }
                start = x + 1;
            }
        }
    }
    const int rim = (runLength - 1) / 2;
    if (centreRow < 0 || rim < 10) {
        return std::nullopt;
    }
    const QImage above = picture.copy(runStart + rim - 2, 0, 5, centreRow);
    const std::optional<int> top = PlotProbe::TopRowOf(above, kCurveWhite, 0, centreRow - 2);
    if (!top) {
        return std::nullopt;
    }
    return ShownShare{100.0 * (centreRow - *top) / rim, 100.0 / rim};
}

TEST(ViewNumbers, PolarInRelativeUnitsPeaksAtTheProfilesShareOfFullScale)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_POLAR)}, session.Folder(), "composed");
    const double expected =
        100.0 * Highest(WorkspaceRecords(path).Floats(WorkspaceRecords::kFirstAxisProfile)) / kRawFullScale;
    ASSERT_TRUE(session.Start({path}));
    std::optional<ShownShare> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = PolarPeakShown(session.GrabView(0));
        return shown && std::fabs(shown->percent - expected) <= 1.5 * shown->percentPerPixel;
    })) << "the curve peaks at " << (shown ? shown->percent : -1.0) << "% of the rim, the profile at " << expected;
}

const QRgb kLowestBand = qRgb(94, 0, 94);
const QRgb kLegendGround = qRgb(77, 77, 77);
constexpr double kLowestBandTop = 0.135;
constexpr double kRingStep = 10.0;

// The mean square radius, in degrees, of the contour at `level` of the highest value of the 3D
// set: where each half of each azimuth scan first falls below it going out from the axis.
double ContourRadius(const WorkspaceRecords& records, std::size_t azimuthScans, double level)
{
    constexpr int kAxisSample = 1620;
    double highest = 0.0;
    for (std::size_t k = 0; k < azimuthScans; ++k) {
        highest = std::max<double>(highest, Highest(records.Floats(WorkspaceRecords::kFirstAzimuthScan + k)));
    }
    double sumOfSquares = 0.0;
    for (std::size_t k = 0; k < azimuthScans; ++k) {
        const std::vector<float> scan = records.Floats(WorkspaceRecords::kFirstAzimuthScan + k);
        for (const int direction : {-1, 1}) {
            int away = 0;
            while (away < kAxisSample && scan[kAxisSample + direction * away] >= level * highest) {
                ++away;
            }
            sumOfSquares += (away / 18.0) * (away / 18.0);
        }
    }
    return std::sqrt(sumOfSquares / (2.0 * azimuthScans));
}

bool Saturated(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 60;
}

// The rightmost column of the clip-level legend's grey ground, on the left half; -1 without one.
int LegendRight(const QImage& picture)
{
    int legendRight = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width() / 2; ++x) {
            legendRight = IsColour(picture.pixel(x, y), kLegendGround) ? std::max(legendRight, x) : legendRight;
        }
    }
    return legendRight;
}

// The Topographic map right of its legend (on the left half): the bands above the lowest make a blob about the axis,
// whose area gives its radius in pixels; the grid's rings stand 10 degrees apart, and the second
// ring met going right from the centre, past the blob, gives the scale.
std::optional<ShownAngle> ContourRadiusShown(const QImage& picture)
{
    const int legendRight = LegendRight(picture);
    long area = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = legendRight + 2; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (Saturated(pixel) && !IsColour(pixel, kLowestBand)) {
                ++area;
                sumX += x;
                sumY += y;
            }
        }
    }
    if (area < 50) {
        return std::nullopt;
    }
    const int cx = static_cast<int>(std::lround(sumX / area));
    const int row = static_cast<int>(std::lround(sumY / area)) + 5;
    bool pastBlob = false;
    for (int x = cx; x < picture.width() && row < picture.height(); ++x) {
        const QRgb pixel = picture.pixel(x, row);
        pastBlob = pastBlob || IsColour(pixel, kLowestBand);
        if (pastBlob && !Saturated(pixel)) {
            const double ring = std::hypot(x - cx, 5.0);
            const double perPixel = 2.0 * kRingStep / ring;
            return ShownAngle{std::sqrt(area / kPi) * perPixel, perPixel};
        }
    }
    return std::nullopt;
}

TEST(ViewNumbers, TopographicLowestBandStartsAtTheContourOfThe3DSet)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_TOPOGRAPHIC)}, session.Folder(), "composed");
    const WorkspaceRecords records(path);
    const double expected = ContourRadius(
        records, LittleEndianAt(records.Payload(WorkspaceRecords::kScanSettings), kAzimuthScansAt, 2), kLowestBandTop);
    ASSERT_TRUE(session.Start({path}));
    std::optional<ShownAngle> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = ContourRadiusShown(session.GrabView(0));
        return shown && std::fabs(shown->degrees - expected) <= std::max(1.0, 2.0 * shown->degreesPerPixel);
    })) << "the bands reach " << (shown ? shown->degrees : -1.0) << "°, the 3D set's contour " << expected << "°";
}

struct ShownValue {
    double value;
    double valuePerPixel;
};

const QRgb kAxisGrey = qRgb(153, 153, 153);
constexpr double kAxisLength = 125.0;
constexpr double kFullScale = 100.0;

struct SceneScale {
    int baseline;
    double unitsPerPixel;
};

// The grey axes of a 3D view seen from its side: the flat axes make the row with the most grey,
// the height 0; the upright axis, kAxisLength long, rises from the origin through the top of the
// surface, a few columns about `column`, and shows above it.
std::optional<SceneScale> SceneScaleOf(const QImage& picture, int column, int surfaceTop)
{
    int baseline = -1;
    int most = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const int grey = static_cast<int>(PlotProbe::LinesDown(picture.copy(0, y, picture.width(), 1), kAxisGrey, 1.0).size());
        if (grey > most) {
            most = grey;
            baseline = y;
        }
    }
    int axisTop = surfaceTop;
    for (int x = std::max(0, column - 5); x <= std::min(picture.width() - 1, column + 5); ++x) {
        int y = surfaceTop - 1;
        while (y > 0 && surfaceTop - y < 10 && !IsColour(picture.pixel(x, y), kAxisGrey)) {
            --y;
        }
        const int runStart = y;
        while (y >= 0 && IsColour(picture.pixel(x, y), kAxisGrey)) {
            --y;
        }
        axisTop = runStart - y >= 5 ? std::min(axisTop, y + 1) : axisTop;
    }
    if (baseline <= surfaceTop || axisTop >= surfaceTop) {
        return std::nullopt;
    }
    return SceneScale{baseline, kAxisLength / (baseline - axisTop)};
}

std::optional<QPoint> TopmostOf(const QImage& picture, int fromColumn, const std::function<bool(QRgb)>& matches)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = std::max(0, fromColumn); x < picture.width(); ++x) {
            if (matches(picture.pixel(x, y))) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

std::vector<std::vector<float>> AzimuthScans(const WorkspaceRecords& records)
{
    const std::size_t count = LittleEndianAt(records.Payload(WorkspaceRecords::kScanSettings), kAzimuthScansAt, 2);
    std::vector<std::vector<float>> scans;
    for (std::size_t k = 0; k < count; ++k) {
        scans.push_back(records.Floats(WorkspaceRecords::kFirstAzimuthScan + k));
    }
    return scans;
}

double HighestOfScans(const std::vector<std::vector<float>>& scans)
{
    double highest = 0.0;
    for (const std::vector<float>& scan : scans) {
        highest = std::max<double>(highest, Highest(scan));
    }
    return highest;
}

// The width across the screen of the 3D Polar surface, in the units of its axes: each sample of
// each azimuth scan (the last repeats the first at 180 degrees) at its share of the set's highest
// times 100 from the origin at its polar angle, seen from the side the view turns the set to.
double PolarSurfaceWidth(const WorkspaceRecords& records)
{
    constexpr int kAxisSample = 1620;
    constexpr double kDefaultTurn = 126.0 * kPi / 180.0;
    const std::vector<std::vector<float>> scans = AzimuthScans(records);
    const double highest = HighestOfScans(scans);
    double left = 0.0;
    double right = 0.0;
    for (std::size_t k = 0; k < scans.size(); ++k) {
        const double phi = kPi * static_cast<double>(k) / static_cast<double>(scans.size() - 1);
        for (std::size_t i = 0; i < scans[k].size(); ++i) {
            const double theta = (static_cast<int>(i) - kAxisSample) / 18.0 * kPi / 180.0;
            const double radius = kFullScale * std::max(0.0F, scans[k][i]) / highest * std::sin(theta);
            const double across = radius * std::cos(phi - kDefaultTurn);
            left = std::min(left, across);
            right = std::max(right, across);
        }
    }
    return right - left;
}

bool IsWhite(QRgb pixel)
{
    return IsColour(pixel, kCurveWhite);
}

// The white surface's width between its leftmost and rightmost columns above the base line.
std::optional<ShownValue> PolarSurfaceWidthShown(const QImage& picture)
{
    const std::optional<QPoint> top = TopmostOf(picture, 0, IsWhite);
    const std::optional<SceneScale> scale = top ? SceneScaleOf(picture, top->x(), top->y()) : std::nullopt;
    if (!scale) {
        return std::nullopt;
    }
    int left = picture.width();
    int right = -1;
    for (int y = top->y(); y < scale->baseline; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (IsWhite(picture.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return ShownValue{(right - left + 1) * scale->unitsPerPixel, scale->unitsPerPixel};
}

TEST(ViewNumbers, ThreeDPolarSurfaceIsAsWideAsThe3DSetAtItsPolarAngles)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_3D_POLAR)}, session.Folder(), "composed");
    const double expected = PolarSurfaceWidth(WorkspaceRecords(path));
    ASSERT_TRUE(session.Start({path}));
    std::optional<ShownValue> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = PolarSurfaceWidthShown(session.GrabView(0));
        return shown && std::fabs(shown->value - expected) <= 3.0 * shown->valuePerPixel;
    })) << "the surface is " << (shown ? shown->value : -1.0) << " wide, the 3D set " << expected;
}

bool IsLitRed(QRgb pixel)
{
    return qRed(pixel) > 120 && qGreen(pixel) < 50 && qBlue(pixel) < 50;
}

// The height of the lowest red of the 3D Rectangular surface right of its legend, where the top
// band begins: seen from the side, height on the screen is the set's value as a share of its
// highest.
std::optional<ShownValue> TopBandBottomShown(const QImage& picture)
{
    const int legendRight = LegendRight(picture);
    const int surfaceLeft = legendRight + 4;
    const std::optional<QPoint> top = TopmostOf(picture, surfaceLeft, Saturated);
    const std::optional<SceneScale> scale = top ? SceneScaleOf(picture, top->x(), top->y()) : std::nullopt;
    if (legendRight < 0 || !scale) {
        return std::nullopt;
    }
    int lowest = -1;
    for (int y = 0; y < scale->baseline; ++y) {
        for (int x = surfaceLeft; x < picture.width(); ++x) {
            lowest = IsLitRed(picture.pixel(x, y)) ? y : lowest;
        }
    }
    if (lowest < 0) {
        return std::nullopt;
    }
    return ShownValue{(scale->baseline - lowest) * scale->unitsPerPixel, scale->unitsPerPixel};
}

TEST(ViewNumbers, ThreeDRectangularTopBandBeginsAtItsClipLevelOfThe3DSetsHighest)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_3D_RECTANGULAR)}, session.Folder(), "composed");
    WorkspaceRecords records(path);
    const std::size_t settingsRecord = records.Count() - 1;
    const std::vector<char> stored = records.Payload(settingsRecord);
    ASSERT_EQ(stored.size(), CModel3dSettings::kSize);
    unsigned char bytes[CModel3dSettings::kSize];
    std::copy(stored.begin(), stored.end(), bytes);
    CModel3dSettings settings;
    settings.Decode(bytes);
    // The finest grid: colours blend across each cell, so the band's edge is sharp on fine cells.
    settings.resolution = 2;
    settings.Encode(bytes);
    records.Replace(settingsRecord, std::vector<char>(bytes, bytes + CModel3dSettings::kSize));
    ASSERT_TRUE(records.Save(path));
    // Levels run highest first: the top band lies between the first two.
    const double expected = settings.clipLevels[1] / 10.0;
    ASSERT_TRUE(session.Start({path}));
    std::optional<ShownValue> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = TopBandBottomShown(session.GrabView(0));
        return shown && std::fabs(shown->value - expected) <= 2.0 * shown->valuePerPixel;
    })) << "the top band begins at " << (shown ? shown->value : -1.0) << ", its clip level at " << expected;
}

const QRgb kChartFrame = qRgb(0, 0, 0);
const QRgb kMagenta = qRgb(255, 0, 255);
constexpr float kChartTop = 300.0F;
constexpr std::size_t kChartPoints = 100;

// Every few samples of the first axis profile as the saved points of a one-set Time Statistics
// chart drawn in magenta on a fixed axis from 0 to kChartTop, after its settings record.
void PutProfileOnTheChart(WorkspaceRecords& records)
{
    const std::size_t settingsRecord = records.Count() - 1;
    const std::vector<char> stored = records.Payload(settingsRecord);
    ASSERT_EQ(stored.size(), CTimeStatSettings::kSize);
    unsigned char bytes[CTimeStatSettings::kSize];
    std::copy(stored.begin(), stored.end(), bytes);
    CTimeStatSettings settings;
    settings.Decode(bytes);
    settings.axisChoice = 0;
    settings.setCount = 1;
    settings.gridOn = 0;
    settings.autoX = 0;
    settings.xMin = 1.0F;
    settings.xMax = static_cast<float>(kChartPoints);
    settings.autoY = 0;
    settings.yMin = 0.0F;
    settings.yMax = kChartTop;
    settings.colors[0] = 0xFF00FF;
    settings.capacity = kChartPoints;
    settings.count = kChartPoints;
    settings.Encode(bytes);
    records.Replace(settingsRecord, std::vector<char>(bytes, bytes + CTimeStatSettings::kSize));
    const std::vector<float> profile = records.Floats(WorkspaceRecords::kFirstAxisProfile);
    std::vector<float> points;
    for (std::size_t i = 0; i < kChartPoints; ++i) {
        points.push_back(profile[i * profile.size() / kChartPoints]);
    }
    records.AppendFloats(points);
}

// The chart's plot frame gives its 0 (bottom) and kChartTop (top) rows; the curve's top row
// between them its highest point.
std::optional<ShownValue> ChartPeakShown(const QImage& picture)
{
    const std::vector<int> frame = PlotProbe::LinesAcross(picture, {kChartFrame});
    if (frame.size() < 2 || frame[1] - frame[0] < 20) {
        return std::nullopt;
    }
    const std::optional<int> top = PlotProbe::TopRowOf(picture, kMagenta, frame[0] + 1, frame[1] - 1);
    if (!top) {
        return std::nullopt;
    }
    const double perPixel = kChartTop / (frame[1] - frame[0]);
    return ShownValue{(frame[1] - *top) * perPixel, perPixel};
}

TEST(ViewNumbers, TimeStatisticsChartPeaksAtTheHighestSavedPoint)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_TIME_STATISTICS)}, session.Folder(), "composed");
    {
        WorkspaceRecords records(path);
        PutProfileOnTheChart(records);
        ASSERT_TRUE(records.Save(path));
    }
    const WorkspaceRecords saved(path);
    const float expected = Highest(saved.Floats(saved.Count() - 1));
    ASSERT_TRUE(session.Start({path}));
    std::optional<ShownValue> shown;
    EXPECT_TRUE(session.WaitUntil([&] {
        shown = ChartPeakShown(session.GrabView(0));
        return shown && std::fabs(shown->value - expected) <= 2.0 * shown->valuePerPixel;
    })) << "the chart peaks at " << (shown ? shown->value : -1.0) << ", the saved points at " << expected;
}

TEST(ViewNumbers, NotesShowTheNumberTheWorkspaceHolds)
{
    ProgramSession session;
    const std::string path = WrittenFromThePublishedLayout({KindByCommand(ID_NEW_NOTES)}, session.Folder(), "composed");
    const WorkspaceRecords records(path);
    const std::vector<char> text = records.Payload(records.Count() - 1);
    std::string held;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c == '.' && !held.empty())) {
            held += c;
        } else if (!held.empty()) {
            break;
        }
    }
    ASSERT_FALSE(held.empty());
    ASSERT_TRUE(session.Start({path}));
    const auto* edit = session.Windows().at(0).view->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    const std::string shown = edit->toPlainText().toStdString();
    const std::size_t digits = shown.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos) << shown;
    EXPECT_DOUBLE_EQ(std::stod(shown.substr(digits)), std::stod(held));
    EXPECT_TRUE(edit->isVisible());
}

} // namespace
