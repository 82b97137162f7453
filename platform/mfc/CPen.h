#pragma once

#include "mfc/CGdiObject.h"
#include "mfc/GdiTypes.h"

// What a device context draws lines with. Width 0 is the one-pixel cosmetic pen.
struct PenStyle {
    int style;
    int width;
    COLORREF color;
};

class CPen : public CGdiObject {
public:
    // Solid and dotted pens; FALSE for any other style or a negative width.
    BOOL CreatePen(int style, int width, COLORREF color);
    const PenStyle& Style() const { return style_; }

protected:
    bool IsCreated() const override { return created_; }
    void Release() override { created_ = false; }

private:
    PenStyle style_{PS_SOLID, 0, 0};
    bool created_ = false;
};
