#pragma once

#include "mfc/CDialog.h"
#include "mfc/GdiTypes.h"
#include "views/scene/ClipLevelList.h"

#include <array>
#include <cstdint>
#include <string>

// The modal editor of a view's clip levels: a list of levels (highest first) with a colour each,
// an entry box with the colour of the next level to add, Add and Delete. OK writes the caller's
// arrays in place and the count; Cancel writes nothing.
class CClipLevelDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CClipLevelDlg(CWnd* parent = nullptr);

    // Set by the caller before DoModal; the count is read back after OK. The arrays hold
    // CClipLevelList::kCapacity entries.
    std::uint16_t m_levelCount = 0;
    std::uint16_t* m_pLevels = nullptr;
    COLORREF* m_pColors = nullptr;
    std::string m_caption;
    std::uint16_t m_minLevel = 10;
    std::uint16_t m_maxLevel = 1000;

    // The list, once the dialog is open.
    CClipLevelList& LevelList() { return list_; }
    COLORREF CurrentColor() const { return currentColor_; }
    // Where the colour of the next level is shown, in the dialog's client coordinates.
    RECT SwatchRect() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    void PlaceList();
    void OnAdd();
    void OnDelete();
    void OnSelectLevel();
    // Shows a refusal and answers false.
    bool Refuse(const std::string& text, const char* caption);
    bool AcceptsLevel(std::uint32_t level);

    std::array<std::uint16_t, CClipLevelList::kCapacity> seedLevels_{};
    std::array<COLORREF, CClipLevelList::kCapacity> seedColors_{};
    COLORREF currentColor_ = RGB(255, 255, 255);
    CClipLevelList list_;
};
