#include "platform/Collider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace hexfront {

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
    const GameObject& o = gameObject();
    const GameObject* holder = o.parent();
    Vec3 c, s;
    if (!holder || (!holder->parent() && holder->localRotation == Quat{} &&
                    holder->localScale == Vec3{1.0f, 1.0f, 1.0f})) {
        // Soldiers and tiles hang under a plain root holder (or none): the same sums and products
        // as the general path, without walking the parents twice.
        Vec3 scaled = o.localScale == Vec3{1.0f, 1.0f, 1.0f} ? center : Scale(o.localScale, center);
        Vec3 inParent = o.localPosition + (o.localRotation == Quat{} ? scaled : o.localRotation.Rotate(scaled));
        c = holder ? holder->localPosition + inParent : inParent;
        s = o.localScale;  // a unit holder scale times this is exact
    } else {
        c = o.TransformPoint(center);
        s = o.LossyScale();
    }
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
              std::fabs(size.z * s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

void BoxCollider::OnEnable() {
    if (physics_) physics_->Wake(*this);
}

void BoxCollider::OnDisable() {
    if (physics_) physics_->Sleep(*this);
}

}  // namespace hexfront
