/*
 * Keeps navigation's surfaces and obstacles in scene order and finds out, look by look, whether
 * their world boxes changed. Announced pieces wait until TakeIn merges them; Look then takes boxes
 * from WorldBox, which remakes one only when none is kept or a version moved, and compares them
 * with the state of earlier looks. Kept boxes and states match the piece lists by index.
 * ForgetReleased reads the pieces it drops, so it must run before they are freed.
 */
#include "platform/GroundPieces.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Invariant.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"
#include "platform/Prefetch.h"
#include "platform/SameBits.h"
#include "platform/SceneOrder.h"

namespace hexfront {

namespace {

// The list must already be in scene order, as the merge relies on it. With places 1, 4 in the list
// and 3, 2 arriving, the arrivals sort to 2, 3, the list grows to 1, 4, 2, 3 and the merge gives
// 1, 2, 3, 4.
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
    surfaceBoxes_.assign(surfaces_.size(), KeptBox{});
    obstacleBoxes_.assign(obstacles_.size(), KeptBox{});
    surfaceState_.assign(surfaces_.size(), PieceBox{});
    obstacleState_.assign(obstacles_.size(), PieceBox{});
}

bool GroundPieces::ForgetReleased() {
    auto gone = [](const Component* piece) { return piece->released(); };
    std::erase_if(newSurfaces_, gone);
    std::erase_if(newObstacles_, gone);
    // Counted after the arrivals are dropped: losing one that was never taken in shifts no index,
    // so the boxes can stay.
    const std::size_t had = surfaces_.size() + obstacles_.size();
    std::erase_if(surfaces_, gone);
    std::erase_if(obstacles_, gone);
    if (surfaces_.size() + obstacles_.size() == had) return false;
    surfaceBoxes_.assign(surfaces_.size(), KeptBox{});
    obstacleBoxes_.assign(obstacles_.size(), KeptBox{});
    surfaceState_.assign(surfaces_.size(), PieceBox{});
    obstacleState_.assign(obstacles_.size(), PieceBox{});
    return true;
}

GroundPieces::Changes GroundPieces::Look() {
    Changes changes;
    ++looks_;
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        PieceBox now{surfaces_[i]->IsActiveAndEnabled(), {}, {}};
        WorldBox(surfaceBoxes_[i], i, *surfaces_[i], *surfaces_[i], now.min, now.max);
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
        if (now.on) WorldBox(obstacleBoxes_[i], i, *ob, *ob, now.min, now.max);
        PieceBox& was = obstacleState_[i];
        // An obstacle that is off has no box worked out, so only its flag is compared; a move made
        // meanwhile is picked up when it comes back on. A change of height alone leaves the old
        // state, heights included.
        if (now.on != was.on || (now.on && PlanMoved(now, was))) {
            was = now;
            changes.obstacles = true;
        }
    }
    return changes;
}

void GroundPieces::FreshBox(const GameObject& o, const BoxShape& box, Vec3& min, Vec3& max) {
    const Vec3 c = o.TransformPoint(box.center());
    const Vec3 s = o.LossyScale();
    const Vec3& size = box.size();
    // Absolute values keep min below max under a mirroring scale: size 2 at scale -3 gives a half
    // of 3, so a centre at 10 spans 7 to 13.
    const Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

std::string GroundPieces::KeptBoxFault(const KeptBox& kept, const GameObject& o, const BoxShape& box) {
    Vec3 min, max;
    FreshBox(o, box, min, max);
    if (SameBits(min, kept.min) && SameBits(max, kept.max)) return {};
    return "ground piece of object " + std::to_string(o.id()) + " (" + o.name() +
           ") moved, but its transform and shape versions say it did not";
}

void GroundPieces::WorldBox(KeptBox& kept, std::size_t place, const Component& piece, const BoxShape& box, Vec3& min,
                            Vec3& max) {
    const GameObject& o = piece.gameObject();
    const std::uint32_t transformVersion = o.TransformVersion();
    // An empty KeptBox holds version 0, which an object never moved can have too, so valid must
    // tell them apart.
    if (!kept.valid || kept.transformVersion != transformVersion || kept.shapeVersion != box.shapeVersion()) {
        kept = KeptBox{true, transformVersion, box.shapeVersion(), {}, {}};
        FreshBox(o, box, kept.min, kept.max);
    } else if constexpr (kCheckInvariants) {
        // Look 3 checks places 5, 13 and 21, look 4 checks 4, 12 and 20: eight looks give every
        // place its turn.
        if ((place + looks_) % kKeptBoxSample == 0) HEXFRONT_INVARIANT(KeptBoxFault(kept, o, box));
    }
    min = kept.min;
    max = kept.max;
}

}  // namespace hexfront
