#pragma once

#include "win32/WindowTypes.h"

class CDataExchange;

// A progress bar of a dialog, bound to its control by DDX_Control. It holds the control's handle
// only, so calls after the dialog's window has gone do nothing.
class CProgressCtrl {
public:
    void Attach(HWND control) { m_hWnd = control; }

    void SetRange(short lower, short upper);
    // Both answer the position before.
    int SetPos(int position);
    int OffsetPos(int offset);
    int GetPos() const;
    // The range as lower and upper.
    void GetRange(int& lower, int& upper) const;

    HWND m_hWnd = nullptr;
};

void DDX_Control(CDataExchange* pDX, int id, CProgressCtrl& control);
