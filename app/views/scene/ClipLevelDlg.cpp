/*
 * Edits a working copy of the caller's clip levels in a list box and writes it back on OK. The
 * caller's arrays seed the list; from then on the rows hold the levels, and a value is read back
 * by parsing its row text. A typed level is normalised, checked for range, duplicates and room,
 * and then inserted with the current colour. That colour is shared state: a swatch click or a list
 * selection sets it, painting shows it and Add uses it. OK writes nothing back unless both array
 * pointers are set.
 */
#include "views/scene/ClipLevelDlg.h"

#include "mfc/CColorDialog.h"
#include "mfc/CPaintDC.h"
#include "resources/DialogIds.h"
#include "views/scene/ClipLevelText.h"
#include "win32/CLocaleFormat.h"

#include <QDialog>
#include <QFontMetrics>
#include <algorithm>

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
constexpr const char* kError = "ERROR";
constexpr const char* kProcedureError = "Procedure error";
// The whole level in tenths that may not be deleted (100.0 %).
constexpr std::uint32_t kFullLevelPercent = 100;

// QRect's right() and bottom() name the last pixel inside, a RECT's the first one outside, hence
// the + 1: left 10 and width 50 give right() 59 and a RECT right of 60.
RECT RectOf(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

} // namespace

const MessageMap& CClipLevelDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CClipLevelDlg, CDialog>()
                                      .OnCommand(IDC_CLIP_ADD, &CClipLevelDlg::OnAdd)
                                      .OnCommand(IDC_CLIP_DELETE, &CClipLevelDlg::OnDelete)
                                      .OnNotify(IDC_CLIP_LIST, LBN_SELCHANGE, &CClipLevelDlg::OnSelectLevel)
                                      .Build();
    return map;
}

CClipLevelDlg::CClipLevelDlg(CWnd* parent) : CDialog(IDD_CLIP_LEVELS, parent) {}

BOOL CClipLevelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A count from a damaged file cannot reach past the arrays.
    const int count = std::min<int>(m_levelCount, CClipLevelList::kCapacity);
    if (m_pLevels != nullptr && m_pColors != nullptr) {
        std::copy_n(m_pLevels, count, seedLevels_.begin());
        std::copy_n(m_pColors, count, seedColors_.begin());
    }
    SetWindowText(m_caption.c_str());
    // Creates the list window, which has to exist before the loop below inserts rows.
    PlaceList();
    for (int index = 0; m_pLevels != nullptr && index < count; ++index) {
        // InsertLevel sorts each level into place and drops a repeated value, so the list may end
        // up shorter than the count.
        list_.InsertLevel(FormatClipLevel(seedLevels_[static_cast<std::size_t>(index)]).c_str(),
                          seedColors_[static_cast<std::size_t>(index)]);
    }
    if (CDialogControl* entry = GetDlgItem(IDC_CLIP_LEVEL)) {
        entry->LimitText(5);
    }
    return TRUE;
}

void CClipLevelDlg::PlaceList()
{
    CDialogControl* frame = GetDlgItem(IDC_CLIP_FRAME);
    if (frame == nullptr || frame->Widget() == nullptr) {
        return;
    }
    RECT rect = RectOf(frame->Widget()->geometry());
    const int needed = QFontMetrics(Widget()->font()).horizontalAdvance(QStringLiteral("100.0%")) * 5 / 2;
    const int width = static_cast<int>(rect.right - rect.left);
    // A frame narrower than two and a half times "100.0%" grows to the left and keeps its right
    // edge: with 120 needed and 100 there, left moves from 200 to 180, but never below 0.
    if (width < needed) {
        rect.left = std::max<LONG>(0, rect.left - (needed - width));
    }
    list_.Create(kListStyle, rect, this, IDC_CLIP_LIST);
}

// The swatch has the size of the entry box and sits directly below it: an entry from 20 to 40
// gives a swatch from 40 to 60. Without the entry box the rectangle is empty, and no click falls
// inside it.
RECT CClipLevelDlg::SwatchRect() const
{
    const CDialogControl* entry = GetDlgItem(IDC_CLIP_LEVEL);
    if (entry == nullptr || entry->Widget() == nullptr) {
        return {};
    }
    RECT rect = RectOf(entry->Widget()->geometry());
    const LONG height = rect.bottom - rect.top;
    rect.top += height;
    rect.bottom += height;
    return rect;
}

void CClipLevelDlg::OnPaint()
{
    CPaintDC dc(Widget());
    const RECT swatch = SwatchRect();
    CBrush frame;
    frame.CreateSolidBrush(RGB(0, 0, 0));
    CBrush fill;
    fill.CreateSolidBrush(currentColor_);
    dc.FrameRect(&swatch, &frame);
    // One pixel less on each side keeps the black frame visible around the fill.
    const RECT inside{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
    dc.FillRect(&inside, &fill);
}

void CClipLevelDlg::OnLButtonDown(UINT /*flags*/, POINT point)
{
    if (!PtInRect(SwatchRect(), point)) {
        Default();
        return;
    }
    CColorDialog dialog(currentColor_, CC_FULLOPEN | CC_SHOWHELP | CC_RGBINIT, this);
    if (dialog.DoModal() == IDOK) {
        currentColor_ = dialog.GetColor();
        Invalidate();
    }
}

bool CClipLevelDlg::Refuse(const std::string& text, const char* caption)
{
    MessageBox(text.c_str(), caption, MB_OK);
    return false;
}

bool CClipLevelDlg::AcceptsLevel(std::uint32_t level)
{
    // Both limits are themselves allowed: with the defaults 10 and 1000, "1.0" and "100.0" pass,
    // while "0.9" and "100.1" are refused.
    if (level < m_minLevel) {
        return Refuse(FormatInCLocale("Clip level must be greater than %.1f %%", m_minLevel / 10.0), kProcedureError);
    }
    if (level > m_maxLevel) {
        return Refuse(FormatInCLocale("Clip level can not be greater than %.1f %%", m_maxLevel / 10.0), kProcedureError);
    }
    for (int index = 0; index < list_.GetCount(); ++index) {
        if (ParseClipLevel(list_.GetText(index)) == static_cast<std::int32_t>(level)) {
            return Refuse("Duplicate ClipLevel Not Allowed", kError);
        }
    }
    if (list_.GetCount() >= CClipLevelList::kCapacity) {
        return Refuse(FormatInCLocale("No more than %d ClipLevels Allowed", CClipLevelList::kCapacity), kError);
    }
    return true;
}

void CClipLevelDlg::OnAdd()
{
    const ClipLevelEntry entry = NormaliseClipLevel(GetDlgItemText(IDC_CLIP_LEVEL));
    if (!entry.valid) {
        Refuse(entry.error, kError);
        return;
    }
    if (AcceptsLevel(entry.level)) {
        // AcceptsLevel has held the level to the 16-bit m_maxLevel, so the cast loses nothing. The
        // row text is made from the number, so a typed "050" is listed as "50.0%".
        list_.InsertLevel(FormatClipLevel(static_cast<std::uint16_t>(entry.level)).c_str(), currentColor_);
    }
}

void CClipLevelDlg::OnDelete()
{
    const int selection = list_.GetCurSel();
    if (selection == LB_ERR) {
        Refuse("No ClipLevel Selected", kError);
        return;
    }
    const CString text = list_.GetText(selection);
    // Integer division drops the tenth: 1000 / 10 gives 100 and is refused, 995 / 10 gives 99 and
    // may be deleted.
    if (static_cast<std::uint32_t>(ParseClipLevel(text)) / 10 == kFullLevelPercent) {
        Refuse("You are not allowed to delete the 100% ClipLevel", kError);
        return;
    }
    const std::string question = "Delete " + text + " ClipLevel";
    if (MessageBox(question.c_str(), "Delete ClipLevel", MB_YESNO) == IDYES) {
        list_.DeleteLevel(selection);
    }
}

void CClipLevelDlg::OnSelectLevel()
{
    const int selection = list_.GetCurSel();
    if (selection == LB_ERR) {
        return;
    }
    SetDlgItemText(IDC_CLIP_LEVEL, list_.GetText(selection).c_str());
    // Taking over the row's colour lets Add reuse it for a new value.
    currentColor_ = list_.GetLevelColor(selection);
    Invalidate();
}

void CClipLevelDlg::OnOK()
{
    const int count = list_.GetCount();
    // An empty list leaves the caller's count and arrays as they were. InsertLevel stops at
    // kCapacity rows, so the writes stay within arrays of that size.
    if (count > 0 && m_pLevels != nullptr && m_pColors != nullptr) {
        m_levelCount = static_cast<std::uint16_t>(count);
        for (int index = 0; index < count; ++index) {
            m_pColors[index] = list_.GetLevelColor(index);
            m_pLevels[index] = static_cast<std::uint16_t>(ParseClipLevel(list_.GetText(index)));
        }
    }
    CDialog::OnOK();
}
