/*
 * Finds the progress bar from the stored handle whenever range or position is used, instead of
 * keeping a pointer to it. When the handle leads to no bar, the setters change nothing and the
 * getters answer 0.
 */
#include "mfc/CProgressCtrl.h"

#include "mfc/DataExchange.h"
#include "mfc/DialogControl.h"

#include <QProgressBar>

namespace {

QProgressBar* BarOf(HWND control)
{
    auto* window = dynamic_cast<CDialogControl*>(CWnd::FromHandle(control));
    return window != nullptr ? qobject_cast<QProgressBar*>(window->Widget()) : nullptr;
}

} // namespace

void CProgressCtrl::SetRange(short lower, short upper)
{
    if (QProgressBar* bar = BarOf(m_hWnd)) {
        bar->setRange(lower, upper);
    }
}

int CProgressCtrl::SetPos(int position)
{
    QProgressBar* bar = BarOf(m_hWnd);
    if (bar == nullptr) {
        return 0;
    }
    const int before = GetPos();
    // QProgressBar ignores a value outside its range: at 95 of 0 to 100, OffsetPos(10) asks for
    // 105, the bar stays at 95 and 95 is returned.
    bar->setValue(position);
    return before;
}

int CProgressCtrl::OffsetPos(int offset)
{
    return SetPos(GetPos() + offset);
}

int CProgressCtrl::GetPos() const
{
    // A bar that has not started yet stands at its lower end.
    const QProgressBar* bar = BarOf(m_hWnd);
    // In a range of 0 to 100 an unstarted bar holds -1, reported as 0.
    return bar == nullptr ? 0 : bar->value() < bar->minimum() ? bar->minimum() : bar->value();
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    const QProgressBar* bar = BarOf(m_hWnd);
    lower = bar == nullptr ? 0 : bar->minimum();
    upper = bar == nullptr ? 0 : bar->maximum();
}

void DDX_Control(CDataExchange* pDX, int id, CProgressCtrl& control)
{
    control.Attach(pDX->PrepareCtrl(id)->GetSafeHwnd());
}
