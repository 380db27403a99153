/*
 * Finds the nearest box a ray enters by testing it against a kept list of colliders, refreshed
 * first if the scene version moved. Each box is cut as three slabs that narrow one shared interval
 * of ray distances, and an interval that becomes empty is a miss.
 */
#include "platform/Raycast.h"

#include <algorithm>
#include <limits>

#include "platform/Collider.h"
#include "platform/Engine.h"

namespace hexfront {

namespace {

// Narrows [tMin, tMax] to the part of the ray inside one slab; false when it becomes empty.
bool ClipSlab(float origin, float direction, float low, float high, float& tMin, float& tMax) {
    // A ray parallel to the slab never crosses its faces; dividing would give NaN for an origin
    // lying on one.
    if (direction == 0.0f) return origin >= low && origin <= high;
    float t1 = (low - origin) / direction;
    float t2 = (high - origin) / direction;
    // A ray going down the axis meets the high face first: origin 10, direction -2 and slab 4 to 6
    // give 3 and 2, swapped to 2 and 3.
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    return tMin <= tMax;
}

}  // namespace

float RayBoxDistance(const Ray& ray, const Vec3& min, const Vec3& max) {
    // Starting at 0 drops whatever lies behind the origin.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::max();
    if (!ClipSlab(ray.origin.x, ray.direction.x, min.x, max.x, tMin, tMax)) return -1.0f;
    if (!ClipSlab(ray.origin.y, ray.direction.y, min.y, max.y, tMin, tMax)) return -1.0f;
    if (!ClipSlab(ray.origin.z, ray.direction.z, min.z, max.z, tMin, tMax)) return -1.0f;
    return tMin;
}

void Raycaster::Refresh() {
    if (engine_.sceneVersion() == seenVersion_) return;
    colliders_.clear();
    // Inactive colliders are listed too, since Cast checks activity on every call.
    for (const auto& object : engine_.objects())
        for (const auto& component : object->components())
            if (auto* box = dynamic_cast<BoxCollider*>(component.get())) colliders_.push_back(box);
    seenVersion_ = engine_.sceneVersion();
}

bool Raycaster::Cast(const Ray& ray, RaycastHit& hit, std::uint32_t layerMask) {
    Refresh();
    bool found = false;
    for (BoxCollider* box : colliders_) {
        if (!box->IsActiveAndEnabled()) continue;
        const int layer = box->gameObject().layer;
        if (layer < 0 || layer >= 32 || ((layerMask >> layer) & 1u) == 0) continue;
        Vec3 min;
        Vec3 max;
        box->WorldBounds(min, max);
        const float distance = RayBoxDistance(ray, min, max);
        // On equal distances the collider earlier in the list stays, and hit is left untouched
        // when nothing is found.
        if (distance < 0.0f || (found && distance >= hit.distance)) continue;
        hit.collider = box;
        hit.distance = distance;
        hit.point = ray.origin + ray.direction * distance;
        found = true;
    }
    return found;
}

}  // namespace hexfront
