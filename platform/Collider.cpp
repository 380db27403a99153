/*
 * Gives a box's world bounds and passes its object's activity changes to the contact search.
 */
#include "platform/Collider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace hexfront {

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
    const GameObject& o = gameObject();
    if (PlainHolder(o.parent()))
        PlainWorldBounds(min, max);
    else
        Bounds(o.TransformPoint(center()), o.LossyScale(), min, max);
}

void BoxCollider::OnObjectActiveChanged(bool active) {
    // Null until the contact search knows this collider; a change before then is dropped.
    if (!physics_) return;
    if (active)
        physics_->Wake(*this);
    else
        physics_->Sleep(*this);
}

}  // namespace hexfront
