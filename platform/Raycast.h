// Raycast: the nearest box collider along a ray, for taps.
//
// Every active, enabled BoxCollider counts, with its world box (slab test). The colliders are
// found by walking the engine's objects; the list is kept and walked again only when the scene
// changed (objects or components made, or objects freed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Camera.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoxCollider;
class Engine;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0.0f;  // along the ray from its origin
    Vec3 point{};
};

// Distance along the ray to the box [min, max], or a negative value when the ray misses it.
// A ray starting inside the box hits at distance 0.
float RayBoxDistance(const Ray& ray, const Vec3& min, const Vec3& max);

class Raycaster {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit Raycaster(Engine& engine) : engine_(engine) {}

    // Nearest hit of a collider whose object's layer is in layerMask; false when nothing is hit.
    bool Cast(const Ray& ray, RaycastHit& hit, std::uint32_t layerMask = kAllLayers);

private:
    void Refresh();

    Engine& engine_;
    std::vector<BoxCollider*> colliders_;  // not owned; made again whenever the scene changes
    std::uint64_t seenVersion_ = static_cast<std::uint64_t>(-1);
};

}  // namespace hexfront
