#pragma once

#include <algorithm>
#include <vector>

// The boxes that the texts already drawn on one surface take. A label is drawn only where its box
// overlaps none of them and keeps a gap beside each (text cells already hold the space above and
// below their letters), so a crowded scale thins out instead of running together; a title takes
// its box whatever it overlaps. Coordinates are any one unit (pixels, world units).
class LabelSpace {
public:
    struct Box {
        double left;
        double top;
        double right;
        double bottom;
    };

    explicit LabelSpace(double gap) : gap_(gap) {}

    // The box keeps clear of every box taken so far (either corner order).
    bool IsFree(const Box& box) const
    {
        const Box wanted = Ordered(box);
        return std::none_of(taken_.begin(), taken_.end(), [&](const Box& taken) {
            return wanted.left < taken.right + gap_ && taken.left < wanted.right + gap_ && wanted.top < taken.bottom &&
                   taken.top < wanted.bottom;
        });
    }

    // Takes the box when it is free; false (nothing taken) when not.
    bool Claim(const Box& box)
    {
        if (!IsFree(box)) {
            return false;
        }
        Take(box);
        return true;
    }

    void Take(const Box& box) { taken_.push_back(Ordered(box)); }

private:
    static Box Ordered(const Box& box)
    {
        return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                std::max(box.top, box.bottom)};
    }

    double gap_;
    std::vector<Box> taken_;
};
