#include "platform/GroundPieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"
#include "platform/Prefetch.h"
#include "platform/SceneOrder.h"

namespace hexfront {

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void WorldBox(const GameObject& o, const Vec3& center, const Vec3& size, Vec3& min, Vec3& max) {
    Vec3 c = o.TransformPoint(center);
    Vec3 s = o.LossyScale();
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

template <class T>
void TakeInArrivals(std::vector<T*>& list, std::vector<T*>& arrivals) {
    std::stable_sort(arrivals.begin(), arrivals.end(), InSceneOrder);
    const std::size_t had = list.size();
    list.insert(list.end(), arrivals.begin(), arrivals.end());
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(had), list.end(), InSceneOrder);
    arrivals.clear();
}

// Only the ground plan counts: a tile rising or sinking changes nothing underfoot.
bool PlanMoved(const PieceBox& a, const PieceBox& b) {
    return a.min.x != b.min.x || a.min.z != b.min.z || a.max.x != b.max.x || a.max.z != b.max.z;
}

}  // namespace

void GroundPieces::TakeIn() {
    TakeInArrivals(surfaces_, newSurfaces_);
    TakeInArrivals(obstacles_, newObstacles_);
    surfaceBoxes_.assign(surfaces_.size(), BoxMemo{});
    obstacleBoxes_.assign(obstacles_.size(), BoxMemo{});
    surfaceState_.assign(surfaces_.size(), PieceBox{});
    obstacleState_.assign(obstacles_.size(), PieceBox{});
}

GroundPieces::Changes GroundPieces::Look() {
    Changes changes;
    holders_.NewPoll();
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        PieceBox now{surfaces_[i]->IsActiveAndEnabled(), {}, {}};
        BoxOf(surfaceBoxes_[i], surfaces_[i]->gameObject(), surfaces_[i]->center, surfaces_[i]->size, now.min,
              now.max);
        PieceBox& was = surfaceState_[i];
        if (now.on != was.on || !(now.min == was.min) || !(now.max == was.max)) {
            was = now;
            changes.surfaces = true;
        }
    }
    const std::size_t pieces = obstacles_.size();
    for (std::size_t i = 0; i < pieces; ++i) {
        // A piece's object is found through the piece, which was asked for a round earlier.
        if (i + 2 * kFetchAhead < pieces) FetchWhole(obstacles_[i + 2 * kFetchAhead]);
        if (i + kFetchAhead < pieces) FetchLine(&obstacles_[i + kFetchAhead]->gameObject());
        NavMeshObstacle* ob = obstacles_[i];
        PieceBox now{ob->IsActiveAndEnabled(), {}, {}};
        if (now.on) BoxOf(obstacleBoxes_[i], ob->gameObject(), ob->center, ob->size, now.min, now.max);
        PieceBox& was = obstacleState_[i];
        if (now.on != was.on || (now.on && PlanMoved(now, was))) {
            was = now;
            changes.obstacles = true;
        }
    }
    return changes;
}

void GroundPieces::BoxOf(BoxMemo& memo, const GameObject& o, const Vec3& center, const Vec3& size, Vec3& min,
                         Vec3& max) {
    const GameObject* parent = o.parent();
    const std::uint64_t version = parent ? holders_.VersionOf(*parent) : 0;
    if (memo.valid && memo.parent == parent && memo.holderVersion == version &&
        SameBits(memo.position, o.localPosition) && SameBits(memo.rotation, o.localRotation) &&
        SameBits(memo.scale, o.localScale) && SameBits(memo.center, center) && SameBits(memo.size, size)) {
        min = memo.min;
        max = memo.max;
        return;
    }
    WorldBox(o, center, size, min, max);
    memo = BoxMemo{true, parent, version, o.localPosition, o.localScale, center, size, o.localRotation, min, max};
}

}  // namespace hexfront
