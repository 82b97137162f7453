#pragma once

#include "document/AcqThreadParams.h"
#include "document/ScanSettings.h"
#include "document/TavDoc.h"
#include "ivf/CIvfDocument.h"
#include "win32/DispatchTable.h"
#include "win32/WindowTypes.h"
#include "win32/WorkerThread.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAcqProgressDlg;
class CBeamInfoDlg;
class CCmdUI;
class CCrossSectionsDlg;
class CDialog;
class CReplayDlg;
class CSerialLink;
struct InstrumentContext;
class GridSection;
class RadialGrid;

// The measurement document: settings, the profiles of both scan axes, the 3D set and the state of
// acquisition. Its operations are split by concern over BrimlowDoc*.cpp.
class CBrimlow32Doc : public CTavDoc, public CIvfDocument {
public:
    DECLARE_MESSAGE_MAP()

    static constexpr int kRawSamples = 4096;
    static constexpr int kProfilePoints = 3241;
    static constexpr int kPowerInConePoints = 1621;
    static constexpr int kPowerVsAngleCapacity = 1801;
    static constexpr std::uint16_t kProfileBytes = kProfilePoints * sizeof(float);

    // Null when the document cannot be made.
    static CBrimlow32Doc* CreateObject();

    CBrimlow32Doc();
    ~CBrimlow32Doc() override;

    // Framework operations.
    BOOL OnNewDocument() override;
    // The status panes that showed the document's settings are cleared first.
    void OnCloseDocument() override;

    // Document interface: the answers that come straight from the settings and flags.
    BOOL SupportsPowerView() override;
    BOOL Supports3DViews() override;
    int GetMaxUpdateRate() override;
    void SetCollect(BOOL on) override;
    int GetAverages() override;
    void SetAverages(int n) override;
    int GetSmoothing() override;
    void SetSmoothing(int n) override;
    BOOL IsPerpendicular() override;
    float GetPeakIrradiance() override;
    int GetScanMode() override;
    BOOL IsCrossSectionMode() override;
    float GetTotalPower() override;
    float GetReferencePower() override;
    WORD GetUnits() override;
    char* GetReferenceUnitText() override;
    BOOL IsMfdMode() override;
    BOOL SaveData(CRecordArchive* ar) override;
    int LoadData(CRecordArchive* ar) override;

    // Command: asks, then tells every view to recompute and redraw.
    void OnResetViews();
    // Command: the Sensitivity dialog edits gain, smoothing and averages live; they are restored
    // unless it ends with OK.
    void OnSensitivity();

    // Replay mode shows one azimuth scan of the 3D set as the profile of axis 0; cross-section
    // mode shows computed sections of the set on both axes. They exclude each other; each keeps
    // what it replaces and gives it back when left, by whatever road.
    // Scan k (0 to N) of the 3D set as the profile of axis 0; any other k is ignored.
    void ShowReplayScan(int k);
    // Both cross sections again, turned by the angle in degrees from the principal axes.
    void RecomputeCrossSections(float degrees);
    // Each leaves its mode when it is on and does nothing otherwise.
    void LeaveReplay();
    void LeaveCrossSections();
    void LeaveDisplayModes();
    CReplayDlg* GetReplayDialog() const { return m_replayDlg.get(); }
    CCrossSectionsDlg* GetCrossSectionsDialog() const { return m_crossSectionsDlg.get(); }

    // Exports. Each file appears whole or not at all: a failure leaves any file already at the
    // path as it was.
    // The 3D raw data file; FALSE (no message) when it cannot be written.
    BOOL Save3DRaw(const char* path);
    // The document's part of an ASCII export; FALSE after "Could not save file" when it cannot be
    // written, and FALSE without a message for a path without ".".
    BOOL ExportAscii(const char* path) override;
    // Called by the averaging on the last repeat, with the updated running sums of the n raw
    // samples: when a dump is requested, writes them to "datafile.csv" in the current folder,
    // clears the request and says "DONE!" (or "Could not save file").
    void DumpRunningSums(const float* sums, int count);

    // 3D analysis of the set of azimuth scans.
    // The centroid direction and vector, the principal axes and the power versus angle about the
    // centroid; FALSE, with all of them cleared, when the set holds no signal.
    BOOL Compute3DCentroid();
    // Power within the cones about the optical axis: entry j for the half-angle j/18 degrees.
    void PowerInCone();
    // The grid of the 3D and topographic views; resolution 0, 1 or 2 takes every 27th, 12th or 6th
    // point of each scan. The caller releases the three arrays with delete[].
    BOOL Make3DGrid(int resolution, int* nTheta, int* nScans, float** theta, float** phi, float** values) override;
    // Cross sections through the reference direction along the principal axes turned by rotation
    // (radians), into the profiles and theta tables of both axes; a direction without a section
    // is reported and changes nothing.
    void ComputeCrossSections(float rotation);
    // The chosen count (10, 20, 50, 100 or 200) of the 3D Azimuth Scans command: every buffer is
    // made anew and the 3D set is gone. FALSE, changing nothing, for any other count.
    BOOL SetAzimuthScanCount(WORD n);
    // Command Acquire 3D Data: N + 1 scans while the stage turns the scan plane from 0 to 180
    // degrees, with a progress box whose button cancels; then the 3D results.
    void OnAcquire3D();
    static bool IsAllowedAzimuthScanCount(std::uint16_t n);

    float* GetPowerInCone() override;
    void GetCentroidAngles(float* theta, float* phi) override;
    float* GetPowerVsAngle() override;
    WORD GetPowerVsAngleCount() override;
    void SetCrossSectionReference(WORD reference);
    WORD GetCrossSectionReference();
    void SetUserDirection(float theta, float phi);
    void GetUserDirection(float* theta, float* phi);

    void AllocateBuffers();
    void FreeBuffers();
    void BuildThetaTable();
    void SetPhi(float phi);

    // Acquisition: one step of the state machine, run by the main frame's timers.
    void DoDataAcquisition() override;
    LRESULT PollAcquisition(WPARAM wParam, LPARAM lParam) override;
    // Waits up to 2000 ms for an armed scan (re-initialising the card after that) and returns
    // the state machine to idle on the selected axis.
    void ResetDaq() override;
    void SelectAxis(WORD axis);
    BOOL CheckCard() override;
    virtual void SetGain(WORD gain);
    virtual int GetGain();
    void SetFine(WORD value, WORD axis);
    void SetFinePosition(WORD axis, float degrees);
    // Single axis (0) or perpendicular axes (2).
    void SetScanMode(DWORD mode);

    // Synchronous acquisition, for auto gain and 3D acquisition.
    int CaptureScan(WORD axis);
    int AcquireScans();
    void AverageScan(WORD axis);
    void SmoothScans();
    // Takes the raw scans of both axes into the processed profiles (while loading: unchanged);
    // 1, or -1 when the signal is saturated.
    int ProcessScans();

    // The acquisition worker thread. Start fills the block and starts a pass (making the worker
    // when there is none); while a pass runs it changes nothing. Stop ends the worker after its
    // pass and takes its axis back.
    void StartAcqThread();
    void StopAcqThread();
    // Takes over the pass of that number; any other (stale) number is ignored.
    void OnThreadScanDone(WPARAM pass) override;
    // Waits up to 30 s for the pass signalled last: false when it did not end.
    bool WaitWorkerPass();
    // Signals one more pass and waits for it (3D acquisition).
    bool RunWorkerPass();
    bool HasAcqThread() const { return m_acqThread != nullptr; }

    // The automation interface: its members by dispid, built on first use. The server is never
    // registered, so only the program itself reaches it.
    DispatchTable& GetDispatchTable();
    // Members with behaviour of their own; all work on the selected axis.
    short GetNumPts();
    Variant GetProfileData();
    Variant GetProfileAngle();
    BOOL MotorGoHome();
    void Go90Deg(BOOL direction);
    void IncrementPhi(short selector);
    // In MFD mode a worker pass takes the measurement over; nothing while one is pending.
    void Measure();
    void SetShowWindow(BOOL show);
    void SetFiberMode(BOOL on);

    // Auto gain. Results: 1 found, -2 unknown head class, -3 saturated even at gain 0, -4 too
    // weak without saturating, -5 no card.
    float MeasurePeakAtGain(WORD axis, WORD gain);
    short FindGainForAxis(WORD axis, WORD* gain);
    int RunAutoGain() override;

    // The Beam Information box with its signal notices.
    void ShowBeamInfo(UINT stringId);
    void CloseBeamInfo();

    // Scans handed out per second since the rate meter started.
    double GetScanRate();
    void ResetScanRate();

    void UpdateStatusBar();
    void ClearStatusBar();
    void UpdateCalibration();
    static float GainFactor(short gain);

    // Profile analysis. An axis is 0 or 1; per-axis getters answer 0 (or null) for any other.
    // Angle unit 2 is radians, any other degrees, except in the two index searches, where 1 is
    // degrees and any other radians. Clip levels are in tenths of a percent of the peak.
    float GetAngleRange(int unit) override;
    float GetTheta(int i, int unit) override;
    float GetAxisTheta(int i, int unit, WORD axis) override;
    float* GetThetaTable() override;
    float* GetAxisThetaTable(WORD axis) override;
    short FindThetaIndex(float angle, int unit) override;
    short FindAxisThetaIndex(float angle, int unit, WORD axis) override;
    float GetPhi(WORD axis, int unit) override;
    WORD GetPointCount(WORD axis) override;
    float* GetProfile(WORD axis) override;
    float GetPeakValue(WORD axis) override;
    float GetZeroLevel() override;
    float GetCalibration() override;
    float GetValueAt(WORD axis, float angleDegrees) override;
    float GetClipWidth(WORD axis, WORD clip) override;
    float GetNumericalAperture(WORD axis, WORD clip) override;
    float GetWidthRatio(WORD clip) override;
    float GetCentroidAngle(WORD axis) override;
    float GetPeakAngle(WORD axis) override;
    float GetMfd(WORD axis) override;
    float GetEffectiveArea(WORD axis) override;

    static BOOL FindPeak(const float* p, int n, float* peak, int* index);
    static float InterpolateCrossing(const float* p, int i, float level);
    static BOOL FindClipCrossings(const float* p, int n, float peak, int peakIndex, WORD clip, float* left,
                                  float* right);
    static BOOL ComputeCentroid(const float* p, const float* theta, int n, float threshold, float* result);
    float ComputeMfd(WORD axis);
    float ComputeEffectiveArea(WORD axis);
    // FindPeak on an axis profile over its point count, into the axis' peak value and index.
    void FindAxisPeak(WORD axis);

    int AzimuthScanCount() const { return m_settings.azimuthScans; }

    CScanSettings m_settings;
    DWORD m_showMainWindow = 0;
    DWORD m_dumpRequest = 0;
    DWORD m_loading = 0;
    DWORD m_replayMode = 0;
    DWORD m_crossSectionMode = 0;
    DWORD m_boardPort = 0x300;
    HWND m_hMainWnd = nullptr;
    DWORD m_cancel3D = 0;

    // Acquisition state machine.
    WORD m_acquiringAxis = 0;
    DWORD m_busy = 0;
    WORD m_state = 0;
    DWORD m_lastDueCheck = 0;
    DWORD m_rateStart = 0;
    DWORD m_rateCount = 0;
    DWORD m_repeatCount = 1;

    // Buffers, owned here and replaced by every allocation.
    std::unique_ptr<float[]> m_accumulator[2];
    std::unique_ptr<float[]> m_rawScan[2];
    std::unique_ptr<float[]> m_profile[2];
    std::unique_ptr<float[]> m_threadProfile[2];
    std::unique_ptr<std::uint16_t[]> m_rawSamples;
    std::unique_ptr<float[]> m_theta;
    std::unique_ptr<float[]> m_3dSet; // profile k of the N + 1 at k * kProfilePoints, one spare float
    std::unique_ptr<float[]> m_powerInCone;
    float m_phi[2] = {0.0f, 90.0f};
    std::unique_ptr<float[]> m_axisTheta[2];
    float m_centroidTheta = 0.0f;
    float m_centroidPhi = 0.0f;
    float m_centroidVector[3] = {};
    float m_majorAxis[3] = {};
    float m_minorAxis[3] = {};
    WORD m_powerVsAngleCount = 91;
    std::unique_ptr<float[]> m_powerVsAngle;
    DWORD m_crossSectionOption = 0;
    float m_calibration = 0.0f;
    WORD m_crossSectionReference = 0;
    float m_userTheta = 0.0f;
    float m_userPhi = 0.0f;
    std::unique_ptr<float[]> m_scanNoisePeaks; // N + 1
    float m_maxScanNoisePeak = 0.0f;
    // What replay and cross-section mode replace, kept while the mode is on.
    float m_savedNoisePeak[2] = {0.0f, 0.0f};
    float m_savedPhi = 0.0f;
    DWORD m_savedScanMode = 0;
    std::vector<float> m_savedProfile[2];
    WORD m_rawCount[2] = {0, 0};
    WORD m_selectedAxis = 0;
    WORD m_pointCount[2] = {0, 0};
    float m_peakValue[2] = {0.0f, 0.0f};
    WORD m_peakIndex[2] = {0, 0};
    DWORD m_synchronous = 0;
    UINT m_beamInfoNotice = 0;
    WORD m_mfdSavedGain = 0;
    DWORD m_mfdSavedSmoothing = 1;
    DWORD m_mfdSavedAverages = 1;
    WORD m_mfdSavedUnits = 0;
    WORD m_dataIncrement = 1;
    DWORD m_measurementDone = 0;
    DWORD m_measurementRequested = 0;
    DWORD m_saturated = 0;

    // The instrument and the application's stage link; neither is ever set in this edition.
    InstrumentContext* m_instrument = nullptr;
    const CSerialLink* m_stageLink = nullptr;
    AcqThreadParams m_threadParams;
    std::unique_ptr<CBeamInfoDlg> m_beamInfo;
    std::unique_ptr<CAcqProgressDlg> m_progressDlg;
    std::unique_ptr<CReplayDlg> m_replayDlg;
    std::unique_ptr<CCrossSectionsDlg> m_crossSectionsDlg;
    // A mode's dialog that ended while its own handler ran: deleted at the next such end.
    std::unique_ptr<CDialog> m_retiredDialog;
    // A repeat of the running average whose read failed spoils the whole average.
    BOOL m_averageFailed[2] = {FALSE, FALSE};

private:
    std::unique_ptr<WorkerThread> m_acqThread;
    WPARAM m_threadPass = 0;
    DispatchTable m_dispatch;
    // A pass was signalled and not yet taken over.
    bool m_passRunning = false;

private:
    // Commands of the document's menus and keys, with their update handlers.
    void OnFileSave();
    void OnFileSaveAs();
    void OnAutoGain();
    void OnAcquireScanData();
    void OnMfdMode();
    void OnSingleAxis();
    void OnPerpendicularAxes();
    void On3DAzimuthScans();
    void OnReplay3DData();
    void OnCrossSections();
    void OnIntegralParameters();
    void OnPhi();
    void OnReferencePower();
    void OnUnitsRelative();
    void OnUnitsCounts();
    void OnUnitsIntensity();
    void OnRecompute();
    void OnRateMeter();
    void OnRateMeterReset();
    void OnHelpContents();
    void OnHelpSearch();
    void OnHelpOnHelp();
    void OnDumpAverages();
    void OnUpdateAutoGain(CCmdUI* pCmdUI);
    void OnUpdateAcquireScanData(CCmdUI* pCmdUI);
    void OnUpdateMfdMode(CCmdUI* pCmdUI);
    void OnUpdateSingleAxis(CCmdUI* pCmdUI);
    void OnUpdatePerpendicularAxes(CCmdUI* pCmdUI);
    void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    void OnUpdateReplay3DData(CCmdUI* pCmdUI);
    void OnUpdateCrossSections(CCmdUI* pCmdUI);
    void OnUpdateIntegralParameters(CCmdUI* pCmdUI);
    void OnUpdateSensitivity(CCmdUI* pCmdUI);
    void OnUpdateUnitsRelative(CCmdUI* pCmdUI);
    void OnUpdateUnitsCounts(CCmdUI* pCmdUI);
    void OnUpdateUnitsIntensity(CCmdUI* pCmdUI);

    void SetUnits(WORD units);
    // Save As once the name and the kind (the filter's index) are chosen.
    void SaveAsKind(int kind, const CString& chosenPath);
    BOOL RefuseDataFileInDisplayMode();
    void SaveBitmap(const char* path);
    // The MFD switch after its question: every buffer anew, and the gain, smoothing, averages
    // and units of the other mode.
    void SwitchMfdMode();

    void EnterReplay();
    void ExitReplay();
    void EnterCrossSections();
    void ExitCrossSections();
    void KeepAxis(WORD axis);
    // The kept profile and noise peak back on axis, over 3241 points and the common angles.
    void RestoreAxis(WORD axis);
    void RetireDialog(std::unique_ptr<CDialog> dialog);

    // The data increment used to divide: never 0.
    WORD AutomationIncrement() const;
    Variant DecimatedArray(const float* source);
    bool StageReachable() const;
    void TurnScanPlane(float phi, int command);

    // Signals the next pass, with a new number, on the block as it stands.
    void SignalWorkerPass();
    // Wakes the worker to end and joins it; nothing when there is none.
    void EndAcqThread();

    // The states of the acquisition machine; each returns whether the machine goes on at once.
    bool AcquisitionIdleStep();
    bool AcquisitionArmStep();
    bool AcquisitionReadStep();
    void HandOutScan();
    void TakeRawSamples(WORD axis, int delivered);
    void CaptureAverage(WORD axis);
    // Fills the profile of an axis from its raw scan; answers the baseline under it.
    float TakeProfile(int axis);

    // The steps of LoadData after the settings.
    BOOL LoadProfiles(CRecordArchive* ar);
    BOOL Load3DSet(CRecordArchive* ar);
    BOOL LoadScanNoisePeaks(CRecordArchive* ar);
    // The results derived from a loaded measurement.
    void RecomputeAnalysis();

    // An axis profile with the theta table (radians) that goes with it, over the points both hold;
    // empty for an axis of 2 or more or when the buffers are gone.
    struct AxisData {
        const float* profile = nullptr;
        const float* theta = nullptr;
        int count = 0;
    };
    AxisData AxisDataOf(WORD axis);
    // How many entries the axis theta table holds.
    int AxisThetaCount(WORD axis) const;

    void TakeCrossSection(WORD axis, const GridSection& section);

    // The parts of a 3D acquisition.
    struct Axis0Backup;
    void ShowAcquisitionProgress(int range);
    void EndAcquisitionProgress();
    // Scans the N + 1 azimuths: 1, -1 when a scan saturated, 0 when cancelled, 2 when a scan could
    // not be read. In MFD mode the scans come from the worker, and the lowest gain a saturated
    // scan's search found is kept.
    int Scan3DSet(CSerialLink& link, WORD* lowestGain);
    // MFD mode: the gain search over every azimuth, then one worker pass; the Scan3DSet results.
    int RunMfdGainPass(CSerialLink& link, WORD* lowestGain);
    // Turns the scan plane one step when asked, then lets the progress box take its input;
    // true when it cancelled.
    bool TurnAndLook(CSerialLink& link, float degrees, int command, bool turn);
    // The gain search on axis 0, its gain made the document's; false when it failed.
    bool SearchGainOnAxis0();
    // One worker scan into axis 0 (the pass already started, or a new one); the Scan3DSet results.
    int TakeWorkerScan(bool startedPass, WORD* lowestGain);
    // Asks after a bad stage status whether to take the set again.
    bool AskMotionRetry(CSerialLink& link);
    void Abort3DAcquisition(CSerialLink& link, const Axis0Backup& backup, bool readFailed);
    void RestoreAxis0(const Axis0Backup& backup);
    // The results of the set; true when the user wants it again at the lowest gain (MFD mode).
    bool Finish3DAcquisition(int result, const Axis0Backup& backup, WORD lowestGain);
};
