#pragma once

#include "mfc/CDialog.h"

#include <cstdint>

// The Beam Statistics Parameters box: the table's rows, user levels and angles, the statistics
// mode, the shown statistics and the log output. For an existing log file it asks whether to
// append or overwrite, after every value is valid; the file itself is not touched here.
class CBeamStatParamsDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CBeamStatParamsDlg(CWnd* parent = nullptr);

    float m_userClip1 = 0.0f;
    UINT m_rollingLength = 0;
    UINT m_finiteCount = 0;
    int m_centroidRows = FALSE;
    int m_peakRows = FALSE;
    CString m_delimiterName;
    CString m_logFilePath;
    int m_logSerialNumber = FALSE;
    int m_logTime = FALSE;
    CString m_serialNumber;
    int m_logDate = FALSE;
    CString m_portName;
    float m_userClip2 = 0.0f;
    float m_userAngle1 = 0.0f;
    float m_userAngle2 = 0.0f;
    float m_userRatio1 = 0.0f;
    float m_userRatio2 = 0.0f;
    int m_mfdRows = FALSE;
    int m_effectiveAreaRows = FALSE;

    BOOL m_perpendicular = FALSE;
    BOOL m_mfdMode = TRUE;
    std::uint32_t m_widthRows = 0;
    std::uint32_t m_shownStatistics = 1;
    std::uint32_t m_amplitudeRows = 0;
    std::uint32_t m_ratioRows = 0;
    std::uint32_t m_apertureRows = 0;
    std::uint32_t m_statisticsMode = 1;
    std::uint32_t m_logOutput = 1;
    // Set when the user chose to overwrite an existing log file.
    BOOL m_overwriteLog = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ApplyEnableRules();
    void Enable(UINT id, bool enable);
};

// Tenths of a percent from a percent, rounded; tenths of a degree from degrees, cut toward zero
// (with a margin for the binary error of the typed decimal).
std::uint16_t PercentToTenths(float percent);
std::int16_t DegreesToTenths(float degrees);
// The log file path with ".plg" appended when it holds no "." anywhere.
CString WithLogExtension(const CString& path);
