#pragma once

#include "document/Collector.h"
#include "document/RecordArchive.h"
#include "mfc/CDocument.h"
#include "mfc/CString.h"

#include <memory>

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

    // Document interface.
    virtual void OnFrameTimer(UINT id);
    virtual void ChangeExtension(CString& path, CString ext);
    virtual void GetDateString(char* buffer);
    virtual void GetTimeString(char* buffer);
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
    virtual BOOL SaveData(CRecordArchive* ar);
    virtual int LoadData(CRecordArchive* ar);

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
};
