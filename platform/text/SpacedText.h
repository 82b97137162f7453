#pragma once

#include "mfc/CDC.h"
#include "win32/LabelSpace.h"

#include <string>
#include <vector>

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

    // A label of a scale at a multiple (`position`) of the scale's grid step, in its alignment.
    struct ScaleLabel {
        long long position;
        int x;
        int y;
        UINT align;
        std::string text;
    };
    // Draws a scale's labels at one step for the whole scale, so that they read evenly: those at
    // the multiples of the smallest multiple of the grid step at which every one that has room
    // keeps clear of the others, and the first and last labels too where they fit.
    void Scale(const std::vector<ScaleLabel>& labels);
    // As Scale, at a step that divides the scale's span (positions counted from 0), so that the
    // first and the last labels stand at the step too; as Scale where no such step fits.
    void EvenScale(const std::vector<ScaleLabel>& labels);
    // At the smallest step that divides the span (positions counted from the lowest) at which every
    // label at the step is whole and keeps clear of the others and of the texts before: none at the
    // step is left out, so a scale labelled on both sides of a centre reads alike on both. Where no
    // step fits, none is drawn.
    void WholeScale(const std::vector<ScaleLabel>& labels);
    // The lowest edge of the titles drawn so far; the surface's top before any.
    LONG TitlesBottom() const { return titlesBottom_; }
    CDC& Dc() const { return dc_; }

private:
    static LabelSpace::Box BoxOf(const RECT& cell);
    static long long LowestOf(const std::vector<ScaleLabel>& labels);
    static long long SpanOf(const std::vector<ScaleLabel>& labels);
    std::vector<RECT> CellsOf(const std::vector<ScaleLabel>& labels);
    void DrawChosen(const std::vector<ScaleLabel>& labels, const std::vector<RECT>& cells,
                    const std::vector<std::size_t>& chosen);
    bool HasRoom(const RECT& cell) const;
    using ChooseAtStep = std::vector<std::size_t> (SpacedText::*)(const std::vector<ScaleLabel>&,
                                                                  const std::vector<RECT>&, long long) const;
    // Draws the labels `choose` takes at the smallest step that divides the span and at which it
    // takes any; false when it takes none at any such step.
    bool DrawAtADividingStep(const std::vector<ScaleLabel>& labels, ChooseAtStep choose);
    std::vector<std::size_t> AllAtStep(const std::vector<ScaleLabel>& labels, const std::vector<RECT>& cells,
                                       long long step) const;
    std::vector<std::size_t> LabelsAtStep(const std::vector<ScaleLabel>& labels, const std::vector<RECT>& cells,
                                          long long step) const;
    BOOL DrawTitleIn(const RECT& cell, int x, int y, const std::string& text);

    CDC& dc_;
    RECT surface_;
    LabelSpace space_;
    LabelSpace titles_{kGap};
    LONG titlesBottom_ = surface_.top;
};
