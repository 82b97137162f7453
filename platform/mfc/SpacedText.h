#pragma once

#include "mfc/CDC.h"
#include "win32/LabelSpace.h"

#include <string>

// Texts on one context that keep clear of each other and inside the surface, in the context's
// font and alignment at each call. Titles are always drawn, moved inside the surface's width when
// they would leave it; a label is drawn only where it is whole and no text drawn or reserved
// through this before is in the way, so a crowded scale shows every other value (or fewer) and
// its grid stays whole. The surface is in device pixels.
class SpacedText {
public:
    // Pixels kept free beside a label.
    static constexpr int kGap = 4;

    SpacedText(CDC& dc, const RECT& surface) : dc_(dc), surface_(surface), space_(kGap) {}

    // Draws the title at (x, y), or as many lines lower as it takes to clear the titles before.
    void Title(int x, int y, const std::string& text);
    // Draws the title at (x, y) only when no title before is in the way; TRUE when drawn.
    BOOL TitleWhereFree(int x, int y, const std::string& text);
    // Takes the cell a text drawn later will have, so labels keep clear of it.
    void Reserve(int x, int y, const std::string& text);
    // Draws the label when its cell is free; TRUE when drawn.
    BOOL Label(int x, int y, const std::string& text);
    CDC& Dc() const { return dc_; }

private:
    static LabelSpace::Box BoxOf(const RECT& cell);
    BOOL DrawTitleIn(const RECT& cell, int x, int y, const std::string& text);

    CDC& dc_;
    RECT surface_;
    LabelSpace space_;
    LabelSpace titles_{kGap};
};
