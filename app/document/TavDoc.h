#pragma once

#include "document/Collector.h"
#include "document/RecordArchive.h"
#include "mfc/CDocument.h"
#include "mfc/CString.h"
#include "win32/WindowTypes.h"

#include <memory>

class CView;
class CWnd;

// The timer of the main window that ends a pause.
constexpr UINT ID_TIMER_PAUSE = 4;

// The document base of the application: collectors, suspension and pauses, the collect and card
// flags, and the small services every document offers. Its virtual operations keep the order of
// the document interface.
class CTavDoc : public CDocument {
public:
    static constexpr int kCollectorSlots = 15;

    CTavDoc();
    ~CTavDoc() override;

    // Framework operations.
    void SetTitle(const char* title) override;
    void OnCloseDocument() override;

    // The file the document was opened from or last saved to, as an absolute path (empty for
    // none); Save As proposes it. The document keeps no title of its own.
    const CString& FilePath() const { return m_filePath; }
    void SetFilePath(const char* path);

    // Document interface: views, the frame and the dialogs reach the document only through these,
    // in this order. An axis is 0 or 1 (getters answer 0 or null for any other); clip levels are in
    // tenths of a percent of the peak; an angle unit of 2 means radians and any other degrees,
    // except in the two index searches, where 1 means degrees and any other radians.
    virtual void OnFirstIdle();
    virtual void OnFrameTimer(UINT id);
    virtual void ChangeExtension(CString& path, CString ext);
    virtual void GetDateString(char* buffer);
    virtual void GetTimeString(char* buffer);
    // The arrays handed out belong to the caller.
    virtual BOOL Make3DGrid(int resolution, int* nTheta, int* nScans, float** theta, float** phi, float** values);
    virtual BOOL SupportsPowerView();
    virtual BOOL Supports3DViews();
    virtual int GetMaxUpdateRate();
    virtual void DoDataAcquisition() = 0;
    virtual LRESULT PollAcquisition(WPARAM wParam, LPARAM lParam) = 0;
    virtual void ResetDaq() = 0;
    virtual int RunAutoGain();
    virtual void SetGlobalCollect(BOOL on);
    virtual void SetCollect(BOOL on);
    virtual BOOL IsCollecting();
    virtual BOOL GetNoticesEnabled();
    virtual void SetNoticesEnabled(BOOL on);
    virtual BOOL CheckCard();
    virtual BOOL AddCollector(int count, UINT periodMs, CWnd* owner);
    virtual BOOL RemoveCollector(CWnd* owner);
    virtual WORD GetCollectorCount();
    virtual void Suspend();
    virtual void PauseFor(UINT ms);
    virtual void Resume();
    virtual int GetAverages();
    virtual void SetAverages(int n);
    virtual int GetSmoothing();
    virtual void SetSmoothing(int n);
    virtual float GetCentroidAngle(WORD axis);
    virtual WORD GetPointCount(WORD axis);
    virtual WORD GetNominalPointCount(WORD axis);
    virtual float* GetProfile(WORD axis);
    virtual WORD GetPlotPointCount(WORD axis);
    virtual WORD GetPlotNominalPointCount(WORD axis);
    virtual BOOL IsPerpendicular();
    virtual void RegisterClipLevel(WORD clip, CView* view);
    virtual void UnregisterClipLevel(WORD clip, CView* view);
    virtual float GetClipWidth(WORD axis, WORD clip);
    virtual float GetPeakAngle(WORD axis);
    virtual float GetWidthRatio(WORD clip);
    virtual float GetPeakIrradiance();
    virtual float GetPeakValue(WORD axis);
    virtual float GetZeroLevel();
    virtual int GetScanMode();
    virtual float GetPhi(WORD axis, int unit);
    virtual float GetAngleRange(int unit);
    virtual float GetTheta(int i, int unit);
    virtual float GetAxisTheta(int i, int unit, WORD axis);
    virtual short FindThetaIndex(float angle, int unit);
    virtual short FindAxisThetaIndex(float angle, int unit, WORD axis);
    virtual float* GetThetaTable();
    virtual float* GetAxisThetaTable(WORD axis);
    virtual float* GetPowerInCone();
    virtual void GetCentroidAngles(float* theta, float* phi);
    virtual BOOL IsCrossSectionMode();
    virtual float* GetPowerVsAngle();
    virtual WORD GetPowerVsAngleCount();
    virtual float GetTotalPower();
    virtual float GetReferencePower();
    virtual WORD GetUnits();
    virtual char* GetReferenceUnitText();
    virtual float GetCalibration();
    virtual float GetValueAt(WORD axis, float angleDegrees);
    virtual BOOL IsMfdMode();
    virtual float GetMfd(WORD axis);
    virtual float GetNumericalAperture(WORD axis, WORD clip);
    virtual float GetEffectiveArea(WORD axis);
    virtual BOOL ExportAscii(LPCTSTR path);
    virtual BOOL SaveData(CRecordArchive* ar);
    virtual int LoadData(CRecordArchive* ar);
    // A pass of the acquisition worker is done; pass is the number it was started with.
    virtual void OnThreadScanDone(WPARAM pass);

    // The application's main window, or null when there is none.
    CWnd* GetMainWnd();

    std::unique_ptr<CCollector> m_collectors[kCollectorSlots];
    WORD m_collectorCount = 0;
    CWnd* m_dueOwners[kCollectorSlots] = {};
    DWORD m_dueCount = 0;
    std::int32_t m_suspendCount = 0;
    DWORD m_reinitRequest = 0;
    DWORD m_cardPresent = 0;
    DWORD m_collect = 0;
    DWORD m_noticesEnabled = 1;
    // Pauses whose timer has not ended yet; each ends with one Resume.
    DWORD m_pendingPauses = 0;

private:
    CString m_filePath;
};
