// LabelLayout: keeps the world's labels from covering each other on the screen.
//
// Labels are placed one after another in screen pixels. A label that stays put (a tile's "x2")
// is placed where it is; a label that gives way (a crowd's head count, which moves with its king)
// is first kept across the screen (a king at the lane's edge still shows its whole count), then
// lifted, a step at a time, until it covers no label placed before it, so "30" over "x2" never
// reads as "x230". Labels that give way are placed after those that stay put.
#pragma once

#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

struct LabelBox {
    float left, top, right, bottom;  // screen pixels, y down
    bool Overlaps(const LabelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

class LabelLayout {
public:
    // A gap kept between a lifted label and the one it cleared, in pixels.
    static constexpr float kGap = 2.0f;
    // A label is lifted past at most this many others before it is left where it got to.
    static constexpr int kMostLifts = 12;

    // Starts a frame on a screen of this width, in pixels.
    void Clear(float screenWidth) {
        placed_.clear();
        screenWidth_ = screenWidth;
    }
    // Places a label whose box is centred on `centre` with the given size; returns where its
    // centre goes.
    Vec2 Place(Vec2 centre, Vec2 size, bool givesWay);

private:
    std::vector<LabelBox> placed_;  // reused every frame
    float screenWidth_ = 0.0f;
};

}  // namespace hexfront
