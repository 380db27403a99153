/*
 * Derives an element's rectangle from its object's world position and scale at each call, so it
 * follows moves and tweens.
 */
#include "platform/ui/UIRect.h"

#include <cmath>

#include "platform/GameObject.h"

namespace hexfront {

Vec2 UIRect::Center() const {
    Vec3 p = gameObject().WorldPosition();
    return {p.x, p.y};
}

Vec2 UIRect::ScaledSize() const {
    Vec3 s = gameObject().LossyScale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

bool UIRect::Contains(Vec2 pixel) const {
    Vec2 c = Center();
    Vec2 half = ScaledSize();
    half.x *= 0.5f;
    half.y *= 0.5f;
    // Edges count as inside: width 100 at scale 0.5 centred on x = 200 takes 175 to 225.
    return pixel.x >= c.x - half.x && pixel.x <= c.x + half.x && pixel.y >= c.y - half.y &&
           pixel.y <= c.y + half.y;
}

}  // namespace hexfront
