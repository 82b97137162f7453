#pragma once

#include "mfc/CFont.h"
#include "mfc/CImageList.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/beamstats/BeamLog.h"
#include "views/beamstats/BeamStatTables.h"
#include "views/beamstats/RunningStats.h"
#include "views/beamstats/StatListCtrl.h"
#include "views/common/TavView.h"

#include <array>
#include <memory>

struct BeamRow;

// The Beam Statistics window: one row per selected fibre parameter, one column per shown
// statistic over the samples taken, optional limits per row with a state icon, and an optional
// log of every sample to a file or a serial port. Its choices stay in the profile between runs;
// its settings, statistics and limits travel in workspace files.
class CBeamData : public CTavView {
public:
    DECLARE_MESSAGE_MAP()

    CBeamData();
    ~CBeamData() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    BOOL WriteViewText(LPCTSTR path) override;
    void ApplyTiming() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    void BuildColumns(BOOL writeLogHeader);
    void BuildRows(BOOL writeLogHeader);
    void AddRow(int row, const CString& name, int code, BOOL writeLogHeader, int image);
    void RefreshRows(BOOL newSample);
    void UpdateRow(float value, BOOL accumulate, int precisionClass, int row);
    void SaveColumnWidths();
    void RestoreColumnWidths();
    int GetColumnCount() const;
    void CreateRollingStats();
    void DeleteRollingStats();
    void ClearStatistics();
    void ClearLimits();
    BOOL AnyLimitEnabled() const;
    void UpdateTitle();
    // The table as text: each row's name, then "heading:cell" per shown statistic, CR LF after each.
    CString BuildTableText();

    void OpenLogOutput(LPCTSTR name);
    // The port or file the settings name for the log.
    CString LogTarget() const;
    void CloseLogOutput(LPCTSTR name = nullptr);
    void WriteLogLine(LPCTSTR text, BOOL quote, BOOL header, std::uint32_t delimiter);
    void CreateStateImages(int size);
    void UpdateStateImageSize();
    void EditRowLimits();

    void ResetStatistics();
    LRESULT AddSample(WPARAM wParam = 0, LPARAM lParam = 0);
    void OnParameters();
    void OnTiming();
    void OnFont();
    // The view's picture (the base's copy), then the table text beside it.
    void OnEditCopy();

    CBeamDataSettings m_settings;
    WORD m_columnOf[7] = {};
    std::unique_ptr<CBeamStatTables> m_tables;
    std::array<std::unique_ptr<CRunningStats>, kBeamRowSlots> m_rollingStats;
    int m_stateImageSize = 1;
    std::unique_ptr<LogOutput> m_logOutput;
    CStatListCtrl m_list;
    CImageList m_stateImages;
    CFont m_listFont;
    CString m_titleFormat = "Beam Statistics %d samples - Quorvane Inc.";
    int m_logLineCount = 0;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    LRESULT OnDataUpdated(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    void OnUpdateTiming(CCmdUI* cmdUI);
    void OnListDoubleClick();
    void OnListKeyDown();
    void OnListRightClick();
    void ApplyListFont();
    // Rebuilds the table with the widths kept by column position, then shows it without a sample.
    void RebuildTable();
    void StopLogging(UINT messageId);
    std::vector<BeamRow> CurrentRows();
    // The layout the loaded settings give, as the list's current one, so that loaded limits map
    // onto the rows they were saved with.
    void AdoptRowLayout();
};
