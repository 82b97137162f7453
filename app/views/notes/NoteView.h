#pragma once

#include "views/notes/NoteEdit.h"
#include "views/common/TavView.h"

// The Notes window: free text kept with the measurement in the workspace file and appended to
// the ASCII export. It shows nothing of the measurement and collects nothing.
class CNoteView : public CTavView {
public:
    static constexpr UINT kEditId = 900;

    CNoteView();

    void OnInitialUpdate() override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    BOOL WriteViewText(LPCTSTR path) override;

    CNoteEdit& GetEditControl() { return m_edit; }

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    // Reads the notes record that follows the placement; FALSE for a damaged one.
    BOOL ReadNotesRecord(CRecordArchive* ar, std::uint16_t length);

    CNoteEdit m_edit;
};
