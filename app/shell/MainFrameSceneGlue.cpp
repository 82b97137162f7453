/*
 * Gives the scene glue its part in the frame's creation, commands, title, status text and palette
 * messages.
 */
#include "shell/MainFrame.h"

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // A refusal ends the creation before the frame base is asked.
    if (!IvfPreCreateWindow(cs, cs.cx, cs.cy)) {
        return FALSE;
    }
    return CTavFrame::PreCreateWindow(cs);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IvfOnCommand(wParam, lParam)) {
        return TRUE;
    }
    return CTavFrame::OnCommand(wParam, lParam);
}

void CMainFrame::OnUpdateFrameTitle(BOOL /*addToTitle*/)
{
    IvfOnUpdateFrameTitle(GetWindowText().c_str());
}

void CMainFrame::IvfSetStatusText(const char* text)
{
    SetStatusPaneText(0, text);
}

LRESULT CMainFrame::OnQueryNewPalette(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return IvfOnQueryNewPalette() ? TRUE : FALSE;
}
