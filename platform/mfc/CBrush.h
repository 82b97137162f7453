/*
 * Holds a colour and a created flag; Release clears only the flag, so Color() still returns the
 * old colour.
 */
#pragma once

#include "mfc/CGdiObject.h"
#include "mfc/GdiTypes.h"

// A solid brush.
class CBrush : public CGdiObject {
public:
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF Color() const { return color_; }

protected:
    bool IsCreated() const override { return created_; }
    void Release() override { created_ = false; }

private:
    COLORREF color_ = 0;
    bool created_ = false;
};
