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
        Bounds(o.TransformPoint(center), o.LossyScale(), min, max);
}

void BoxCollider::OnEnable() {
    if (physics_) physics_->Wake(*this);
}

void BoxCollider::OnDisable() {
    if (physics_) physics_->Sleep(*this);
}

}  // namespace hexfront
