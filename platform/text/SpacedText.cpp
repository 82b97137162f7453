/*
 * Places texts on a drawing context by measuring each one's cell first and checking it against the
 * cells already taken. Two records are kept: one holds title cells alone, the other holds titles,
 * reserved cells and labels. Titles look only at the first, so a label never pushes a title;
 * labels look at the second, so titles and reservations must come before the labels that should
 * avoid them. The scale methods measure all their labels, try steps on a scratch record, then draw
 * and record only the chosen set.
 */
#include "text/SpacedText.h"

#include <algorithm>

namespace {

// A title gives way this many lines at most; past them it is drawn where it stands.
constexpr int kTitleLines = 3;

} // namespace

LabelSpace::Box SpacedText::BoxOf(const RECT& cell)
{
    return {static_cast<double>(cell.left), static_cast<double>(cell.top), static_cast<double>(cell.right),
            static_cast<double>(cell.bottom)};
}

void SpacedText::Title(int x, int y, const std::string& text)
{
    RECT cell = dc_.TextBox(x, y, text);
    if (cell.left < surface_.left) {
        x += surface_.left - cell.left;
    } else if (cell.right > surface_.right) {
        // The shift stops at the surface's left edge, so a title too wide for the surface loses
        // its end rather than its start: on a surface 0 to 100, a cell 10 to 130 overhangs by 30
        // but moves only 10.
        x -= std::min(cell.right - surface_.right, cell.left - surface_.left);
    }
    cell = dc_.TextBox(x, y, text);
    const LONG line = cell.bottom - cell.top;
    int top = y;
    for (int moved = 0; moved < kTitleLines && !titles_.IsFree(BoxOf(cell)); ++moved) {
        top += line;
        cell = dc_.TextBox(x, top, text);
    }
    DrawTitleIn(cell, x, top, text);
}

BOOL SpacedText::TitleWhereFree(int x, int y, const std::string& text)
{
    const RECT cell = dc_.TextBox(x, y, text);
    if (!titles_.IsFree(BoxOf(cell))) {
        return FALSE;
    }
    return DrawTitleIn(cell, x, y, text);
}

BOOL SpacedText::DrawTitleIn(const RECT& cell, int x, int y, const std::string& text)
{
    titles_.Take(BoxOf(cell));
    titlesBottom_ = std::max(titlesBottom_, cell.bottom);
    space_.Take(BoxOf(cell));
    return dc_.TextOut(x, y, text);
}

void SpacedText::Reserve(int x, int y, const std::string& text)
{
    space_.Take(BoxOf(dc_.TextBox(x, y, text)));
}

bool SpacedText::HasRoom(const RECT& cell) const
{
    const bool whole = cell.left >= surface_.left && cell.right <= surface_.right && cell.top >= surface_.top &&
                       cell.bottom <= surface_.bottom;
    return whole && space_.IsFree(BoxOf(cell));
}

BOOL SpacedText::Label(int x, int y, const std::string& text)
{
    const RECT cell = dc_.TextBox(x, y, text);
    if (!HasRoom(cell)) {
        return FALSE;
    }
    space_.Take(BoxOf(cell));
    return dc_.TextOut(x, y, text);
}

// Tries one step without drawing. A label with no room is passed over, but two that have room and
// collide reject the step, reported as an empty result. Positions count from 0, so 0 to 10 at step
// 3 takes 0, 3, 6 and 9, then 10 if it keeps clear of 9. `labels` must not be empty, as the last
// index is size() - 1.
std::vector<std::size_t> SpacedText::LabelsAtStep(const std::vector<ScaleLabel>& labels,
                                                   const std::vector<RECT>& cells, long long step) const
{
    std::vector<std::size_t> chosen;
    LabelSpace among(kGap);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].position % step != 0 || !HasRoom(cells[i])) {
            continue;
        }
        if (!among.Claim(BoxOf(cells[i]))) {
            return {};
        }
        chosen.push_back(i);
    }
    // The ends come after the multiples, so they only fill space left over and never reject the
    // step; the indices returned may therefore be out of ascending order.
    for (const std::size_t end : {std::size_t{0}, labels.size() - 1}) {
        if (labels[end].position % step != 0 && HasRoom(cells[end]) && among.Claim(BoxOf(cells[end]))) {
            chosen.push_back(end);
        }
    }
    return chosen;
}

// Positions count from the lowest, so the lowest label is at the step whatever its size: -3 to 3
// at step 2 gives -3, -1, 1 and 3. Unlike in LabelsAtStep, one label without room rejects the
// step.
std::vector<std::size_t> SpacedText::AllAtStep(const std::vector<ScaleLabel>& labels, const std::vector<RECT>& cells,
                                                long long step) const
{
    const long long lowest = LowestOf(labels);
    std::vector<std::size_t> chosen;
    LabelSpace among(kGap);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if ((labels[i].position - lowest) % step != 0) {
            continue;
        }
        if (!HasRoom(cells[i]) || !among.Claim(BoxOf(cells[i]))) {
            return {};
        }
        chosen.push_back(i);
    }
    return chosen;
}

// The result is dereferenced, so this and SpanOf need at least one label; the scale methods check
// for that first.
long long SpacedText::LowestOf(const std::vector<ScaleLabel>& labels)
{
    return std::min_element(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
        return a.position < b.position;
    })->position;
}

long long SpacedText::SpanOf(const std::vector<ScaleLabel>& labels)
{
    const auto [lowest, highest] = std::minmax_element(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
        return a.position < b.position;
    });
    return highest->position - lowest->position;
}

// Alignment decides where a cell lies around (x, y), so it is set before each measurement. The
// cells share the labels' indices.
std::vector<RECT> SpacedText::CellsOf(const std::vector<ScaleLabel>& labels)
{
    std::vector<RECT> cells;
    for (const ScaleLabel& label : labels) {
        dc_.SetTextAlign(label.align);
        cells.push_back(dc_.TextBox(label.x, label.y, label.text));
    }
    return cells;
}

void SpacedText::DrawChosen(const std::vector<ScaleLabel>& labels, const std::vector<RECT>& cells,
                            const std::vector<std::size_t>& chosen)
{
    for (const std::size_t i : chosen) {
        space_.Take(BoxOf(cells[i]));
        dc_.SetTextAlign(labels[i].align);
        dc_.TextOut(labels[i].x, labels[i].y, labels[i].text);
    }
}

void SpacedText::Scale(const std::vector<ScaleLabel>& labels)
{
    if (labels.empty()) {
        return;
    }
    const std::vector<RECT> cells = CellsOf(labels);
    // Past the span of the positions at most one multiple is left, which always fits.
    const long long widest = SpanOf(labels) + 1;
    std::vector<std::size_t> chosen;
    for (long long step = 1; step <= widest && chosen.empty(); ++step) {
        chosen = LabelsAtStep(labels, cells, step);
    }
    DrawChosen(labels, cells, chosen);
}

// A span of 12 tries 1, 2, 3, 4, 6 and 12. A span of 0, with all labels at one position, still
// tries step 1.
bool SpacedText::DrawAtADividingStep(const std::vector<ScaleLabel>& labels, ChooseAtStep choose)
{
    const std::vector<RECT> cells = CellsOf(labels);
    const long long span = SpanOf(labels);
    for (long long step = 1; step <= std::max(span, 1LL); ++step) {
        if (span % step != 0) {
            continue;
        }
        const std::vector<std::size_t> chosen = (this->*choose)(labels, cells, step);
        if (!chosen.empty()) {
            DrawChosen(labels, cells, chosen);
            return true;
        }
    }
    return false;
}

void SpacedText::EvenScale(const std::vector<ScaleLabel>& labels)
{
    if (!labels.empty() && !DrawAtADividingStep(labels, &SpacedText::LabelsAtStep)) {
        Scale(labels);
    }
}

void SpacedText::WholeScale(const std::vector<ScaleLabel>& labels)
{
    if (!labels.empty()) {
        DrawAtADividingStep(labels, &SpacedText::AllAtStep);
    }
}
