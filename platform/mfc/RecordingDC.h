#pragma once

#include "mfc/CDC.h"

#include <string>
#include <variant>
#include <vector>

// What a recording device context was asked to draw, in device pixels, with the state in effect.
struct RecordedLine {
    POINT from;
    POINT to;
    PenStyle pen;
};

struct RecordedArc {
    RECT box;
    POINT start;
    POINT end;
    PenStyle pen;
};

struct RecordedText {
    TextPlacement placement;
    COLORREF textColor;
    COLORREF backgroundColor;
    int backgroundMode;
    LOGFONT font;
};

struct RecordedFill {
    RECT rect;
    COLORREF color;
};

struct RecordedCopy {
    RECT target;
    QImage image;
};

using RecordedPrimitive = std::variant<RecordedLine, RecordedArc, RecordedText, RecordedFill, RecordedCopy>;

// A device context for tests: it keeps every primitive in drawing order instead of drawing.
// Text is measured with the same fonts as the painting contexts.
class RecordingDC : public CDC {
public:
    const std::vector<RecordedPrimitive>& Primitives() const { return primitives_; }

    // The primitives of one kind, in drawing order.
    template <typename Primitive>
    std::vector<Primitive> Only() const
    {
        std::vector<Primitive> found;
        for (const auto& primitive : primitives_) {
            if (const auto* one = std::get_if<Primitive>(&primitive)) {
                found.push_back(*one);
            }
        }
        return found;
    }

    void Clear() { primitives_.clear(); }

protected:
    void DrawLine(POINT from, POINT to) override;
    void DrawArc(const RECT& box, POINT start, POINT end) override;
    void DrawText(const TextPlacement& placement) override;
    void FillSolid(const RECT& rect, COLORREF color) override;
    void CopyImage(const RECT& target, const QImage& source, POINT sourceOrigin) override;

private:
    std::vector<RecordedPrimitive> primitives_;
};
