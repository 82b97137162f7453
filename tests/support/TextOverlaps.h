#pragma once

#include "mfc/RecordingDC.h"

#include <string>
#include <vector>

// The pairs of recorded texts whose cells overlap or that leave the surface's width, as
// "text / text" descriptions; empty when every text stands clear and whole.
inline std::vector<std::string> TextClashes(const RecordingDC& dc, LONG surfaceWidth)
{
    std::vector<std::string> clashes;
    const auto texts = dc.Only<RecordedText>();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const RECT& a = texts[i].placement.cell;
        if (a.left < 0 || a.right > surfaceWidth) {
            clashes.push_back(texts[i].placement.text + " / the edge");
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const RECT& b = texts[j].placement.cell;
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                clashes.push_back(texts[i].placement.text + " / " + texts[j].placement.text);
            }
        }
    }
    return clashes;
}
