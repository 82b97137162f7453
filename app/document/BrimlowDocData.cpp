/*
 * Manages the document's sample buffers and moves them to and from an archive. SaveData writes the
 * type header, the settings, two axis profiles, N+1 scans of the 3D set and the scan noise peaks,
 * in that order; a configuration stops after the settings. LoadData takes the settings first,
 * because the scan count in them sizes the buffers, then rebuilds the buffers and the theta table
 * and reads the records. The analysis is recomputed once the set is in place.
 */
#include "document/BrimlowDoc.h"

#include "document/AngleConstants.h"
#include "document/FatalAllocation.h"
#include "document/MainFrameServices.h"
#include "resources/StringIds.h"
#include "win32/MessageBoxStyles.h"

#include <algorithm>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "profiles are stored as little-endian float images");

namespace {

// Whether a file version, read byte by byte from the lowest, is at least (4, 0, 2).
bool HasScanNoisePeakRecord(DWORD version)
{
    // The lowest byte is the major number: 0x00020004 reads as 4.0.2 and passes, 0x00010004 is
    // 4.0.1 and fails, 0x00000104 is 4.1.0 and passes.
    const int major = version & 0xFF;
    const int minor = (version >> 8) & 0xFF;
    const int build = (version >> 16) & 0xFF;
    return major != 4 ? major > 4 : minor != 0 ? minor > 0 : build >= 2;
}

} // namespace

bool CBrimlow32Doc::IsAllowedAzimuthScanCount(std::uint16_t n)
{
    return n == 10 || n == 20 || n == 50 || n == 100 || n == 200;
}

void CBrimlow32Doc::AllocateBuffers(ArrayStart set)
{
    EndAcqThread();
    // The set holds one profile more than the scan count, so 10 scans need 11 profiles;
    // ShowReplayScan accepts that last index too.
    const std::size_t profiles = AzimuthScanCount() + 1;
    for (int axis = 0; axis < 2; ++axis) {
        m_accumulator[axis] = ZeroedOrFatal<float>(kRawSamples);
        m_rawScan[axis] = ZeroedOrFatal<float>(kRawSamples);
        m_profile[axis] = ZeroedOrFatal<float>(kProfilePoints);
        m_threadProfile[axis] = ZeroedOrFatal<float>(kProfilePoints);
        m_axisTheta[axis] = ZeroedOrFatal<float>(kProfilePoints);
        m_pointCount[axis] = kProfilePoints;
        m_peakValue[axis] = 0.0f;
        m_peakIndex[axis] = 0;
    }
    m_theta = ZeroedOrFatal<float>(kProfilePoints);
    m_3dSet = FloatShelf::Take(profiles * kProfilePoints + 1, set);
    // An uninitialised set gets its profiles from Load3DSet, which stops short of this extra
    // element, so it is cleared here.
    m_3dSet[profiles * kProfilePoints] = 0.0f;
    m_radialGrid.reset();
    m_powerInCone = ZeroedOrFatal<float>(kPowerInConePoints);
    m_powerVsAngle = ZeroedOrFatal<float>(kPowerVsAngleCapacity);
    m_centroidTheta = 0.0f;
    m_centroidPhi = 0.0f;
    m_rawSamples = ZeroedOrFatal<std::uint16_t>(kRawSamples);
    m_scanNoisePeaks = ZeroedOrFatal<float>(profiles);
}

void CBrimlow32Doc::FreeBuffers()
{
    // The worker writes into the thread profiles: it ends before they go.
    EndAcqThread();
    for (int axis = 0; axis < 2; ++axis) {
        m_accumulator[axis].reset();
        m_rawScan[axis].reset();
        m_profile[axis].reset();
        m_threadProfile[axis].reset();
        m_axisTheta[axis].reset();
    }
    m_theta.reset();
    m_3dSet.reset();
    m_radialGrid.reset();
    m_powerInCone.reset();
    m_powerVsAngle.reset();
    m_rawSamples.reset();
    m_scanNoisePeaks.reset();
}

void CBrimlow32Doc::BuildThetaTable()
{
    for (int i = 0; i < kProfilePoints; ++i) {
        // Angles start at -pi/2 and rise in steps of pi/3240: index 0 gives -pi/2, index 1620
        // gives 0.
        m_theta[i] = static_cast<float>((i * (1.0 / 3240.0) - 0.5) * kPi);
    }
}

void CBrimlow32Doc::SetPhi(float phi)
{
    m_phi[0] = phi;
    // The second axis is 90 degrees away, turned back toward zero: 30 gives -60, -30 gives 60 and
    // 0 gives 90.
    m_phi[1] = phi <= 0.0f ? phi + 90.0f : phi - 90.0f;
}

BOOL CBrimlow32Doc::SaveData(CRecordArchive* ar)
{
    if (!WriteTypeHeader(ar, RECORD_DOCUMENT) || m_settings.Save(ar) == 0) {
        return FALSE;
    }
    if (ar->kind == kConfigurationKind) {
        // A configuration leaves the modified flag alone, because the measured data has not been
        // saved.
        return TRUE;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (WriteRecord(ar, m_profile[axis].get(), kProfileBytes) == 0) {
            return FALSE;
        }
    }
    const int profiles = AzimuthScanCount() + 1;
    for (int k = 0; k < profiles; ++k) {
        if (WriteRecord(ar, m_3dSet.get() + k * kProfilePoints, kProfileBytes) == 0) {
            return FALSE;
        }
    }
    if (WriteRecord(ar, m_scanNoisePeaks.get(), static_cast<std::uint16_t>(profiles * sizeof(float))) == 0) {
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

int CBrimlow32Doc::LoadData(CRecordArchive* ar)
{
    // Loading into a copy keeps the current settings and buffers untouched when the settings are
    // refused.
    CScanSettings loaded = m_settings;
    // A scan count the program never writes would size the buffers from the file: refused.
    if (!loaded.Load(ar) || !IsAllowedAzimuthScanCount(loaded.azimuthScans)) {
        return 0;
    }
    m_settings = loaded;
    FreeBuffers();
    // A configuration brings no 3D records, so its set must start as zeros; for a data file
    // Load3DSet writes the profiles.
    AllocateBuffers(ar->kind == kConfigurationKind ? ArrayStart::zeroed : ArrayStart::uninitialised);
    BuildThetaTable();
    SetPhi(m_settings.phi);
    ResetDaq();
    SetModifiedFlag(FALSE);
    UpdateStatusBar();

    if (ar->kind == kConfigurationKind) {
        // Intensity (2) needs 3D data, which a configuration does not have, so the units fall back
        // to relative (0).
        if (m_settings.units == 2) {
            m_settings.units = 0;
        }
        m_reinitRequest = 1;
        m_settings.has3DData = 0;
        return 1;
    }

    int result = 1;
    m_loading = 1;
    if (LoadProfiles(ar)) {
        ProcessScans();
        m_reinitRequest = 1;
    } else {
        // Unreadable profiles do not end the load: the user is told, the result becomes 2, and the
        // 3D records are still read. A failure there gives 0.
        ShowFrameMessage(IDS_COULD_NOT_READ_FILE, IDS_FILE_ERROR, MB_ICONQUESTION | MB_TASKMODAL);
        result = 2;
    }
    m_loading = 0;

    if (!Load3DSet(ar) || !LoadScanNoisePeaks(ar)) {
        return 0;
    }
    RecomputeAnalysis();
    SetModifiedFlag(FALSE);
    return result;
}

BOOL CBrimlow32Doc::LoadProfiles(CRecordArchive* ar)
{
    // Both records are read, so that a damaged one does not shift the records behind it; the
    // profiles count as raw scans only when both were read.
    std::uint16_t stored[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        stored[axis] = ReadRecord(ar, m_rawScan[axis].get(), kProfileBytes);
    }
    if (stored[0] == 0 || stored[1] == 0) {
        return FALSE;
    }
    for (int axis = 0; axis < 2; ++axis) {
        m_rawCount[axis] = std::min(stored[axis], kProfileBytes) / sizeof(float);
    }
    return TRUE;
}

BOOL CBrimlow32Doc::Load3DSet(CRecordArchive* ar)
{
    // The set was left unwritten for this read: what a short record or a failure leaves out is
    // zeroed here.
    m_radialGrid.reset();
    const int profiles = AzimuthScanCount() + 1;
    auto* const set = reinterpret_cast<unsigned char*>(m_3dSet.get());
    const std::size_t end = static_cast<std::size_t>(profiles) * kProfileBytes;
    for (int k = 0; k < profiles; ++k) {
        unsigned char* const profile = set + static_cast<std::size_t>(k) * kProfileBytes;
        const std::uint16_t stored = ReadRecord(ar, profile, kProfileBytes);
        if (stored == 0) {
            // The scans already read are kept; this one and the rest up to the end of the set
            // become zero.
            std::fill(profile, set + end, 0);
            return FALSE;
        }
        std::fill(profile + std::min(stored, kProfileBytes), profile + kProfileBytes, 0);
    }
    return TRUE;
}

BOOL CBrimlow32Doc::LoadScanNoisePeaks(CRecordArchive* ar)
{
    const int profiles = AzimuthScanCount() + 1;
    m_maxScanNoisePeak = 0.0f;
    const MainFrameServices* frame = GetMainFrameServices();
    const DWORD version = frame != nullptr ? frame->GetFileVersion() : kProgramVersion;
    if (HasScanNoisePeakRecord(version)) {
        if (ReadRecord(ar, m_scanNoisePeaks.get(), static_cast<std::uint16_t>(profiles * sizeof(float))) == 0) {
            return FALSE;
        }
        // The floor of 0 keeps the maximum from going negative when the stored peaks are below
        // zero.
        m_maxScanNoisePeak = std::max(0.0f, *std::max_element(m_scanNoisePeaks.get(), m_scanNoisePeaks.get() + profiles));
        return TRUE;
    }
    // Versions before 4.0.2 have no such record: the first axis's noise peak stands in for each
    // scan, and the 3D gain is taken from the general gain.
    std::fill(m_scanNoisePeaks.get(), m_scanNoisePeaks.get() + profiles, m_settings.noisePeak[0]);
    m_maxScanNoisePeak = m_settings.noisePeak[0];
    m_settings.gain3D = m_settings.gain;
    return TRUE;
}
