/*
 * Fits one label at a time around the boxes already placed this frame, so the order of calls
 * decides who moves.
 */
#include "render/LabelLayout.h"

#include <algorithm>

namespace hexfront {

Vec2 LabelLayout::Place(Vec2 centre, Vec2 size, bool givesWay) {
    const Vec2 half{size.x * 0.5f, size.y * 0.5f};
    // A label wider than the screen would give clamp a low bound above its high one.
    if (givesWay && screenWidth_ > size.x) centre.x = std::clamp(centre.x, half.x, screenWidth_ - half.x);
    LabelBox box{centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
    for (int lift = 0; givesWay && lift < kMostLifts; ++lift) {
        const LabelBox* covered = nullptr;
        for (const LabelBox& other : placed_)
            if (box.Overlaps(other) && (!covered || other.top < covered->top)) covered = &other;
        if (!covered) break;
        // Just above the highest label it covers.
        const float up = box.bottom - (covered->top - kGap);
        // Bottom 50 over a top of 40 rises 12, to 38.
        box.top -= up;
        box.bottom -= up;
    }
    placed_.push_back(box);
    return {(box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f};
}

}  // namespace hexfront
