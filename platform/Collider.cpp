#include "platform/Collider.h"

#include <cmath>

#include "platform/GameObject.h"

namespace hexfront {

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
    const GameObject& o = gameObject();
    Vec3 c = o.TransformPoint(center);
    Vec3 s = o.LossyScale();
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
              std::fabs(size.z * s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

}  // namespace hexfront
