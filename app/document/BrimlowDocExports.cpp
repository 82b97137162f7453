#include "document/BrimlowDoc.h"

#include "document/MainFrameServices.h"
#include "document/RecordFields.h"
#include "files/ReplacingFile.h"
#include "mfc/CWaitCursor.h"
#include "mfc/CWinApp.h"
#include "resources/StringIds.h"
#include "services/MessageBoxService.h"
#include "win32/CLocaleFormat.h"
#include "win32/MessageBoxStyles.h"
#include "win32/Windows1252.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr char kDumpFileName[] = "datafile.csv";
constexpr UINT kSaveFailureStyle = MB_ICONQUESTION | MB_TASKMODAL;

// Writes the whole content to path; any file already there is replaced only once all was written.
bool WriteWholeFile(const char* path, const void* data, std::size_t size)
{
    if (size > std::numeric_limits<UINT>::max()) {
        return false;
    }
    ReplacingFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    try {
        file.Write(data, static_cast<UINT>(size));
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

// N, the point count, the theta table, then scans 0..N-1 of the 3D set (not the repeat at 180°).
std::vector<unsigned char> Raw3DFileBytes(const CBrimlow32Doc& doc)
{
    constexpr int points = CBrimlow32Doc::kProfilePoints;
    const int scans = doc.AzimuthScanCount();
    std::vector<unsigned char> bytes(2 * sizeof(std::uint16_t) + (scans + 1) * points * sizeof(float));
    FieldWriter out(bytes.data());
    out(static_cast<std::uint16_t>(scans));
    out(static_cast<std::uint16_t>(points));
    for (int i = 0; i < points; ++i) {
        out(doc.m_theta[i]);
    }
    for (int i = 0; i < scans * points; ++i) {
        out(doc.m_3dSet[i]);
    }
    return bytes;
}

void AppendAxisTable(std::string& text, const CBrimlow32Doc& doc, int axis)
{
    AppendInCLocale(text, "\r\nPhi' = \t%.2f°\r\n", doc.m_phi[axis]);
    text += "Theta [rad]\tData\r\n";
    for (int i = 0; i < doc.m_pointCount[axis]; ++i) {
        AppendInCLocale(text, "%+09.06f\t%.3f\r\n", doc.m_axisTheta[axis][i], doc.m_profile[axis][i]);
    }
}

void AppendProfileTable(std::string& text, const CBrimlow32Doc& doc)
{
    const bool perpendicular = doc.m_settings.scanMode == kScanModePerpendicular;
    if (perpendicular) {
        AppendInCLocale(text, "\r\nTheta [rad]\tPhi = %.3f°\tPhi = %.3f°\r\n", doc.m_phi[0], doc.m_phi[1]);
    } else {
        AppendInCLocale(text, "\r\nTheta [rad]\tPhi = %.3f°\n", doc.m_phi[0]);
    }
    // The common theta table holds one profile's points, whatever the point count says.
    const int rows = std::min<int>(doc.m_pointCount[0], CBrimlow32Doc::kProfilePoints);
    for (int i = 0; i < rows; ++i) {
        AppendInCLocale(text, "%+09.06f\t%.3f\t", doc.m_theta[i], doc.m_profile[0][i]);
        if (perpendicular) {
            AppendInCLocale(text, "%.3f", doc.m_profile[1][i]);
        }
        text += "\r\n";
    }
}

// Profile values are counts above baseline; the display units do not apply.
std::string AsciiExportText(const CBrimlow32Doc& doc)
{
    std::string text;
    AppendInCLocale(text, "Gain =\t%d\r\n", doc.m_settings.gain);
    if (doc.m_crossSectionMode != 0) {
        AppendAxisTable(text, doc, 0);
        AppendAxisTable(text, doc, 1);
    } else {
        AppendProfileTable(text, doc);
    }
    return text;
}

} // namespace

BOOL CBrimlow32Doc::Save3DRaw(const char* path)
{
    const CWaitCursor wait;
    const std::vector<unsigned char> bytes = Raw3DFileBytes(*this);
    return WriteWholeFile(path, bytes.data(), bytes.size());
}

BOOL CBrimlow32Doc::ExportAscii(const char* path)
{
    Suspend();
    BOOL exported = FALSE;
    if (std::strchr(path, '.') != nullptr) {
        const std::string text = Windows1252FromUtf8(AsciiExportText(*this));
        // A failure is reported by the export that asked for this text.
        exported = WriteWholeFile(path, text.data(), text.size());
    }
    Resume();
    return exported;
}

void CBrimlow32Doc::DumpRunningSums(const float* sums, int count)
{
    if (m_dumpRequest == 0) {
        return;
    }
    std::string text;
    for (int i = 0; i < count; ++i) {
        AppendInCLocale(text, "%.3f\r\n", sums[i]);
    }
    const bool written = WriteWholeFile(kDumpFileName, text.data(), text.size());
    m_dumpRequest = 0;
    if (written) {
        // A plain box, with the framework's default icon for one.
        ShowMessageBox("DONE!", AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    } else {
        ShowFrameMessage(IDS_COULD_NOT_SAVE_FILE, IDS_FILE_ERROR, kSaveFailureStyle);
    }
}
