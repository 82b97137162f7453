#include "BeamSet.h"

#include "document/BrimlowDoc.h"
#include "mfc/CArchive.h"
#include "mfc/CFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// The largest set the program takes (N = 200): a tilted elliptical beam over a little noise, as a
// measured set looks.
void FillLargestSet(CBrimlow32Doc& doc)
{
    const farfield_test::EllipticalBeam beam = farfield_test::MakeEllipticalBeam(0.1, 0.7, 0.3, 0.2, 0.12);
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(0.0, 2.0);
    document_test::FillBeamSet(doc, 200, [&](const farfield_test::Vec3& p) { return beam(p) + noise(random); });
    doc.m_maxScanNoisePeak = 2.0f;
    doc.m_settings.totalPower = 1.0f;
}

// What a load computes after reading the set: centroid, axes, power versus angle, power in cones
// and the calibration.
void RecomputeAfterLoad(benchmark::State& state)
{
    CBrimlow32Doc doc;
    FillLargestSet(doc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.Compute3DCentroid());
        doc.PowerInCone();
        doc.UpdateCalibration();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RecomputeAfterLoad)->Unit(benchmark::kMillisecond);

// The workspace kind of a data file.
constexpr std::uint32_t kDataKind = 8;

// The largest measurement in a file of its own: the document's blocks as a save writes them.
class LargestMeasurementFile {
public:
    LargestMeasurementFile()
        : path_((std::filesystem::temp_directory_path() / ("open-benchmark-" + std::to_string(getpid()) + ".kvd"))
                    .string())
    {
        CBrimlow32Doc doc;
        FillLargestSet(doc);
        doc.m_settings.azimuthScans = 200;
        doc.m_settings.has3DData = 1;
        std::fill(doc.m_scanNoisePeaks.get(), doc.m_scanNoisePeaks.get() + 201, 2.0f);
        CFile file;
        file.Open(path_, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        CRecordArchive ar{kDataKind, &archive};
        saved_ = doc.SaveData(&ar) == TRUE;
        archive.Close();
        file.Close();
    }
    ~LargestMeasurementFile() { std::filesystem::remove(path_); }
    LargestMeasurementFile(const LargestMeasurementFile&) = delete;
    LargestMeasurementFile& operator=(const LargestMeasurementFile&) = delete;

    const std::string& Path() const { return path_; }
    bool Saved() const { return saved_; }
    std::uintmax_t Size() const { return std::filesystem::file_size(path_); }

private:
    std::string path_;
    bool saved_ = false;
};

// Opening the measurement as a load does: a new document reads its type header and its blocks
// through the checked records, then recomputes centroid, axes, power versus angle, power in cones
// and the calibration.
void OpenLargestMeasurement(benchmark::State& state)
{
    const LargestMeasurementFile measurement;
    if (!measurement.Saved()) {
        state.SkipWithError("could not write the measurement");
        return;
    }
    for (auto _ : state) {
        CFile file;
        file.Open(measurement.Path(), CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        CRecordArchive ar{kDataKind, &archive};
        unsigned char typeHeader[RecordHeader::kSize];
        archive.Read(typeHeader, sizeof typeHeader);
        CBrimlow32Doc doc;
        if (doc.LoadData(&ar) != 1 || doc.GetPowerVsAngleCount() < 2) {
            state.SkipWithError("the measurement did not load");
            break;
        }
        benchmark::DoNotOptimize(doc.GetPowerInCone());
    }
    state.counters["bytes"] = static_cast<double>(measurement.Size());
}
BENCHMARK(OpenLargestMeasurement)->Unit(benchmark::kMillisecond);

void ComputeCrossSections(benchmark::State& state)
{
    CBrimlow32Doc doc;
    FillLargestSet(doc);
    doc.Compute3DCentroid();
    doc.m_crossSectionMode = 1;
    for (auto _ : state) {
        doc.ComputeCrossSections(0.3f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ComputeCrossSections)->Unit(benchmark::kMillisecond);

} // namespace
