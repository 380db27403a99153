// BoxCollider: a box-shaped collision volume around its object (centre and size in the object's
// local space, scaled by its world scale). Taps find colliders by ray cast; physics reports trigger
// contacts between them by layer (see Physics.h).
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 c, Vec3 s) : center(c), size(s) {}
    Vec3 center{};
    Vec3 size{1.0f, 1.0f, 1.0f};
    bool isTrigger = true;

    // World-space axis-aligned bounds (rotation about y by multiples of 90 degrees only matters
    // for soldiers, whose boxes are square, so the bounds ignore rotation).
    void WorldBounds(Vec3& min, Vec3& max) const;
};

}  // namespace hexfront
