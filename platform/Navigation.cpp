#include "platform/Navigation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"
#include "platform/ScratchVector.h"

namespace hexfront {

namespace {

constexpr std::uint32_t kFar = std::numeric_limits<std::uint32_t>::max();
constexpr int kMaxGridSide = 4096;
constexpr int kMaxRing = 8;  // cells searched around a point that is not walkable

// Eight neighbours: four straight (cost 10), then four diagonal (cost 14).
constexpr int kStepX[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kStepZ[8] = {0, 0, 1, -1, 1, 1, -1, -1};
constexpr std::uint32_t kStepCost[8] = {10, 10, 10, 10, 14, 14, 14, 14};
constexpr int kBucketCount = 15;

// The own hash cell and the four ahead of it.
constexpr int kAheadX[5] = {0, 1, -1, 0, 1};
constexpr int kAheadZ[5] = {0, 0, 1, 1, 1};

// Fixed push directions for agents standing exactly on one another.
constexpr float kSplitX[4] = {1.0f, 0.0f, -1.0f, 0.0f};
constexpr float kSplitZ[4] = {0.0f, 1.0f, 0.0f, -1.0f};

// Agents and their objects lie scattered over the heap: asking for them a few agents ahead lets
// the loads overlap instead of waiting one after another.
constexpr std::size_t kFetchAhead = 8;

template <class T>
void FetchAhead(const T* p, bool forWrite) {
    const char* c = reinterpret_cast<const char*>(p);
    for (std::size_t at = 0; at < sizeof(T); at += 64) {
        if (forWrite)
            __builtin_prefetch(c + at, 1);
        else
            __builtin_prefetch(c + at, 0);
    }
    if (forWrite)
        __builtin_prefetch(c + sizeof(T) - 1, 1);
    else
        __builtin_prefetch(c + sizeof(T) - 1, 0);
}

// An object's transform, parent and activity lead it on one line, and only they are read here:
// the rest of the object would take room in the cache and time on the way for nothing.
void FetchAhead(const GameObject* o, bool forWrite) {
    if (forWrite)
        __builtin_prefetch(o, 1);
    else
        __builtin_prefetch(o, 0);
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void WorldBox(const GameObject& o, const Vec3& center, const Vec3& size, Vec3& min, Vec3& max) {
    Vec3 c = o.TransformPoint(center);
    Vec3 s = o.LossyScale();
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
              std::fabs(size.z * s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

}  // namespace

Navigation::Navigation(Engine& engine) : EngineSystem(engine) {
    fields_.resize(kFlowFields);
    floods_.resize(kStoredFloods);
}

void Navigation::Track(NavMeshAgent* agent) {
    agent->slot_ = static_cast<int>(slots_.size());
    agents_.push_back(agent);
    agentObjects_.push_back(&agent->gameObject());
    slots_.push_back(Slot{});
    waypoints_.push_back(Waypoints{});
    hints_.push_back(SightHints{});
}

// ---------------------------------------------------------------------------------------------
// Step

void Navigation::FixedStep(float dt) {
    SyncComponents();
    SyncGround();
    GatherAgents();
    if (active_.empty() || cols_ == 0) return;
    PlanPaths();
    Steer(dt);
    Separate();
    WriteBack(dt);
}

void Navigation::OnComponentAdded(Component& component) {
    if (auto* s = dynamic_cast<NavMeshSurface*>(&component)) newSurfaces_.push_back(s);
    if (auto* b = dynamic_cast<NavMeshObstacle*>(&component)) newObstacles_.push_back(b);
    if (auto* a = dynamic_cast<NavMeshAgent*>(&component)) newAgents_.push_back(a);
}

namespace {

// Where a look over every object, then over each object's components, meets a component.
bool SceneOrder(const Component* a, const Component* b) {
    const std::uint64_t oa = a->gameObject().id(), ob = b->gameObject().id();
    return oa != ob ? oa < ob : a->order() < b->order();
}

template <class T>
void TakeIn(std::vector<T*>& list, std::vector<T*>& arrivals) {
    std::stable_sort(arrivals.begin(), arrivals.end(), SceneOrder);
    const std::size_t had = list.size();
    list.insert(list.end(), arrivals.begin(), arrivals.end());
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(had), list.end(), SceneOrder);
    arrivals.clear();
}

}  // namespace

void Navigation::SyncComponents() {
    const auto& objects = engine().objects();
    if (objects.size() == scannedObjects_) return;
    scannedObjects_ = objects.size();
    if (!newAgents_.empty()) {
        // Agents switched on by a plain write of `enabled` never announced themselves.
        std::stable_sort(newAgents_.begin(), newAgents_.end(), SceneOrder);
        for (NavMeshAgent* a : newAgents_)
            if (a->slot_ < 0) Track(a);
        newAgents_.clear();
    }
    if (newSurfaces_.empty() && newObstacles_.empty()) {
        // The same ground pieces: the polled state stays, and the next poll rebuilds only what
        // really moved. The fields are forgotten all the same, as they always were.
        forgetFields_ = true;
        return;
    }
    TakeIn(surfaces_, newSurfaces_);
    TakeIn(obstacles_, newObstacles_);
    // Forget the polled state so the next poll rebuilds the ground.
    surfaceBoxes_.assign(surfaces_.size(), BoxMemo{});
    obstacleBoxes_.assign(obstacles_.size(), BoxMemo{});
    surfaceState_.assign(surfaces_.size(), Watched{});
    obstacleState_.assign(obstacles_.size(), Watched{});
    cols_ = rows_ = 0;
    movesGridKept_ = false;
}

void Navigation::SyncGround() {
    holders_.NewPoll();
    surfaceBoxes_.resize(surfaces_.size());
    obstacleBoxes_.resize(obstacles_.size());
    bool surfacesChanged = cols_ == 0 && !surfaces_.empty();
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        Watched now{surfaces_[i], surfaces_[i]->IsActiveAndEnabled(), {}, {}};
        PieceBox(surfaceBoxes_[i], surfaces_[i]->gameObject(), surfaces_[i]->center, surfaces_[i]->size,
                 now.min, now.max);
        Watched& was = surfaceState_[i];
        if (now.on != was.on || !(now.min == was.min) || !(now.max == was.max)) {
            was = now;
            surfacesChanged = true;
        }
    }
    bool obstaclesChanged = false;
    const std::size_t pieces = obstacles_.size();
    for (std::size_t i = 0; i < pieces; ++i) {
        // A piece's object is found through the piece, which was asked for a round earlier.
        if (i + 2 * kFetchAhead < pieces) FetchAhead(obstacles_[i + 2 * kFetchAhead], false);
        if (i + kFetchAhead < pieces) FetchAhead(&obstacles_[i + kFetchAhead]->gameObject(), false);
        NavMeshObstacle* ob = obstacles_[i];
        Watched now{ob, ob->IsActiveAndEnabled(), {}, {}};
        if (now.on) PieceBox(obstacleBoxes_[i], ob->gameObject(), ob->center, ob->size, now.min, now.max);
        Watched& was = obstacleState_[i];
        // Only the ground plan counts: a tile rising or sinking changes nothing underfoot.
        auto planMoved = [](const Watched& a, const Watched& b) {
            return a.min.x != b.min.x || a.min.z != b.min.z || a.max.x != b.max.x || a.max.z != b.max.z;
        };
        if (now.on != was.on || (now.on && planMoved(now, was))) {
            was = now;
            obstaclesChanged = true;
        }
    }
    if (surfacesChanged) RebuildGrid();
    if (surfacesChanged || obstaclesChanged)
        RebuildWalkable(surfacesChanged);
    else if (forgetFields_)
        ++groundVersion_;
    forgetFields_ = false;
}

void Navigation::PieceBox(BoxMemo& memo, const GameObject& o, const Vec3& center, const Vec3& size, Vec3& min,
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

void Navigation::EnsureGround() {
    if (engine().objects().size() != scannedObjects_ || (cols_ == 0 && !surfaces_.empty())) {
        SyncComponents();
        SyncGround();
    }
}

void Navigation::GatherAgents() {
    const std::size_t tracked = slots_.size();
    // Room for every tracked agent, written by place and cut to the active ones after: cheaper
    // than a dozen appends each.
    auto room = [tracked](auto& v) {
        ReserveAhead(v, tracked);
        v.resize(tracked);
        return v.data();
    };
    int* active = room(active_);
    std::uint8_t* held = room(held_);
    float* px = room(px_);
    float* pz = room(pz_);
    float* radius = room(radius_);
    float* speed = room(speed_);
    float* destX = room(destX_);
    float* destZ = room(destZ_);
    std::uint32_t* destVersion = room(destVersion_);
    std::uint8_t* hasDest = room(hasDest_);
    std::uint8_t* turns = room(turns_);
    std::size_t n = 0;
    for (std::size_t i = 0; i < tracked; ++i) {
        // Objects are asked for a round ahead of their agents, and an agent only when its
        // object, come in by then, is active: the many pooled soldiers cost one line each.
        if (i + 2 * kFetchAhead < tracked) FetchAhead(agentObjects_[i + 2 * kFetchAhead], false);
        if (i + kFetchAhead < tracked && agentObjects_[i + kFetchAhead]->ActiveInHierarchy())
            FetchAhead(agents_[i + kFetchAhead], false);
        const GameObject& object = *agentObjects_[i];
        NavMeshAgent& agent = *agents_[i];
        if (!object.ActiveInHierarchy() || !agent.enabled) {
            Slot& slot = slots_[i];
            if (slot.planned) {
                agent.hasDestination_ = false;  // off forgets the path
                slot.planned = false;
            }
            slot.waypointCount = 0;
            slot.settled = false;
            continue;
        }
        Vec3 p = object.WorldPosition();
        active[n] = static_cast<int>(i);
        held[n] = agent.isStopped ? 1 : 0;
        px[n] = p.x;
        pz[n] = p.z;
        radius[n] = agent.radius;
        speed[n] = agent.speed;
        destX[n] = agent.destination_.x;
        destZ[n] = agent.destination_.z;
        destVersion[n] = agent.destinationVersion_;
        hasDest[n] = agent.hasDestination_ ? 1 : 0;
        turns[n] = agent.updateRotation ? 1 : 0;
        ++n;
    }
    for (auto* v : {&px_, &pz_, &radius_, &speed_, &destX_, &destZ_}) v->resize(n);
    for (auto* v : {&held_, &hasDest_, &turns_}) v->resize(n);
    active_.resize(n);
    destVersion_.resize(n);
    AssignGrowing(startX_, px_.begin(), px_.end());
    AssignGrowing(startZ_, pz_.begin(), pz_.end());
    AssignGrowing(dx_, px_.size(), 0.0f);
    AssignGrowing(dz_, px_.size(), 0.0f);
    AssignGrowing(steerX_, px_.size(), 0.0f);
    AssignGrowing(steerZ_, px_.size(), 0.0f);
}

void Navigation::PlanPaths() {
    int fieldBuilds = 0;
    for (std::size_t k = 0; k < active_.size(); ++k) {
        Slot& slot = slots_[static_cast<std::size_t>(active_[k])];
        bool fresh = !slot.planned || slot.plannedVersion != destVersion_[k];
        if (!fresh && !slot.replan) continue;
        if (Plan(k, px_[k], pz_[k], fieldBuilds)) {
            slot.planned = true;
            slot.plannedVersion = destVersion_[k];
            slot.replan = false;
            if (fresh) slot.settled = false;
        }
    }
}

void Navigation::Steer(float dt) {
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(active_[k]);
        Slot& slot = slots_[i];
        if (held_[k] != 0 || slot.settled || slot.waypointIndex >= slot.waypointCount) continue;
        const Waypoints& waypoints = waypoints_[i];
        float x = px_[k], z = pz_[k];
        // Several agents after one corner point would shove each other off it for good: a
        // corner counts as passed once the agent is near it or already sees the point beyond.
        while (slot.waypointIndex + 1 < slot.waypointCount) {
            const Vec2& wp = waypoints[static_cast<std::size_t>(slot.waypointIndex)];
            const Vec2& beyond = waypoints[static_cast<std::size_t>(slot.waypointIndex) + 1];
            float ex = wp.x - x, ez = wp.y - z;
            if (ex * ex + ez * ez > kCornerReach * kCornerReach &&
                !SegmentClear(x, z, beyond.x, beyond.y, &hints_[i].towardBeyond))
                break;
            ++slot.waypointIndex;
        }
        float budget = speed_[k] * dt;
        while (budget > 0.0f && slot.waypointIndex < slot.waypointCount) {
            const Vec2& wp = waypoints[static_cast<std::size_t>(slot.waypointIndex)];
            float ex = wp.x - x, ez = wp.y - z;
            float dist = std::sqrt(ex * ex + ez * ez);
            if (dist <= budget) {
                x = wp.x;
                z = wp.y;
                budget -= dist;
                ++slot.waypointIndex;
                continue;
            }
            x += ex / dist * budget;
            z += ez / dist * budget;
            budget = 0.0f;
        }
        if (slot.waypointIndex >= slot.waypointCount) {
            if (slot.replan)
                ;  // a long path was cut short; the planner goes on from here next step
            else
                slot.settled = true;
        }
        steerX_[k] = x - px_[k];
        steerZ_[k] = z - pz_[k];
        const float wasX = px_[k], wasZ = pz_[k];
        MoveClamped(k, x, z);
        // Pushed off its line, an agent can face a corner it cannot slide past: it plans again
        // from where it stands.
        if (px_[k] == wasX && pz_[k] == wasZ && (steerX_[k] != 0.0f || steerZ_[k] != 0.0f)) {
            slot.replan = true;
            slot.settled = false;
        }
    }
}

float Navigation::SettleRange(int goalCell) const {
    // About the radius of the packed group of every agent heading there, so a queue through a
    // narrow way does not settle in line.
    int count = goalCell >= 0 && static_cast<std::size_t>(goalCell) < goalCount_.size()
                    ? goalCount_[static_cast<std::size_t>(goalCell)]
                    : 1;
    return std::min(kSettleRange, kSettleBase + kSettleSpread * std::sqrt(static_cast<float>(count)));
}

void Navigation::CountGoals() {
    goalCount_.resize(walkable_.size(), 0);
    for (int cell : countedGoals_) goalCount_[static_cast<std::size_t>(cell)] = 0;
    countedGoals_.clear();
    for (int cell : goal_) {
        if (cell < 0 || static_cast<std::size_t>(cell) >= goalCount_.size()) continue;
        if (goalCount_[static_cast<std::size_t>(cell)]++ == 0) countedGoals_.push_back(cell);
    }
}

void Navigation::Separate() {
    const std::size_t n = active_.size();
    settled_.resize(n);
    goal_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Slot& slot = slots_[static_cast<std::size_t>(active_[k])];
        settled_[k] = slot.settled ? 1 : 0;
        goal_[k] = slot.goalCell;
    }
    CountGoals();
    HashAgents();
    PushApart();
    for (std::size_t k = 0; k < n; ++k) {
        if (settled_[k] != 0) slots_[static_cast<std::size_t>(active_[k])].settled = true;
        if (dx_[k] != 0.0f || dz_[k] != 0.0f) MoveClamped(k, px_[k] + dx_[k], pz_[k] + dz_[k]);
    }
}

void Navigation::HashAgents() {
    const std::size_t n = active_.size();
    float maxRadius = 0.125f;
    for (float r : radius_) maxRadius = std::max(maxRadius, r);
    hashCell_ = maxRadius * 2.0f;
    const float width = static_cast<float>(cols_) * kCellSize;
    const float depth = static_cast<float>(rows_) * kCellSize;
    hashCols_ = std::max(1, static_cast<int>(width / hashCell_) + 1);
    hashRows_ = std::max(1, static_cast<int>(depth / hashCell_) + 1);

    // Counting sort of the agents into hash cells; each cell lists its agents in slot order.
    // Only the box of cells around the agents is sorted over, so a few agents on a long ground
    // do not pay for all of it; cells outside the box hold nobody.
    hashX_.resize(n);
    hashZ_.resize(n);
    int minX = hashCols_, minZ = hashRows_, maxX = 0, maxZ = 0;
    for (std::size_t k = 0; k < n; ++k) {
        int cx = std::clamp(static_cast<int>((px_[k] - originX_) / hashCell_), 0, hashCols_ - 1);
        int cz = std::clamp(static_cast<int>((pz_[k] - originZ_) / hashCell_), 0, hashRows_ - 1);
        hashX_[k] = cx;
        hashZ_[k] = cz;
        minX = std::min(minX, cx);
        minZ = std::min(minZ, cz);
        maxX = std::max(maxX, cx);
        maxZ = std::max(maxZ, cz);
    }
    hashBoxCols_ = maxX - minX + 1;
    hashBoxRows_ = maxZ - minZ + 1;
    const std::size_t cells = static_cast<std::size_t>(hashBoxCols_) * static_cast<std::size_t>(hashBoxRows_);
    AssignGrowing(hashStart_, cells + 1, 0);
    hashCellOf_.resize(n);
    hashItems_.resize(n);
    hashAt_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        hashX_[k] -= minX;
        hashZ_[k] -= minZ;
        int cell = hashZ_[k] * hashBoxCols_ + hashX_[k];
        hashCellOf_[k] = cell;
        ++hashStart_[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) hashStart_[c + 1] += hashStart_[c];
    AssignGrowing(hashCursor_, hashStart_.begin(), hashStart_.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        int& at = hashCursor_[static_cast<std::size_t>(hashCellOf_[k])];
        hashAt_[k] = at;
        hashItems_[static_cast<std::size_t>(at++)] = static_cast<int>(k);
    }
}

void Navigation::PushApart() {
    const std::size_t n = active_.size();
    const float* px = px_.data();
    const float* pz = pz_.data();
    const float* radius = radius_.data();
    const std::uint8_t* held = held_.data();
    const int* start = hashStart_.data();
    const int* items = hashItems_.data();
    const int boxCols = hashBoxCols_, boxRows = hashBoxRows_;
    float* dx = dx_.data();
    float* dz = dz_.data();
    std::uint8_t* settled = settled_.data();
    const int* goal = goal_.data();
    ReserveAhead(touching_, n);
    touching_.resize(n);
    int* touching = touching_.data();
    for (std::size_t k = 0; k < n; ++k) {
        const int cx = hashX_[k], cz = hashZ_[k];
        const float xk = px[k], zk = pz[k], rk = radius[k];
        const bool holdK = held[k] != 0;
        // The own cell (later agents only: they follow k in the cell's list) and the one after
        // it, then the three cells of the next row: each pair is met once. Neighbouring cells
        // list their agents one after another, so these are two runs of the sorted agents.
        const std::size_t own = static_cast<std::size_t>(hashCellOf_[k]);
        const int runs[2][2] = {
            {hashAt_[k] + 1, start[own + (cx + 1 < boxCols ? 2 : 1)]},
            {cz + 1 < boxRows ? start[own + static_cast<std::size_t>(boxCols) - (cx > 0 ? 1 : 0)] : 0,
             cz + 1 < boxRows ? start[own + static_cast<std::size_t>(boxCols) + (cx + 1 < boxCols ? 2 : 1)] : 0}};
        // Most neighbours are not touching: they are sifted out without a branch to guess.
        int found = 0;
        for (const auto& run : runs)
            for (int it = run[0]; it < run[1]; ++it) {
                const int j = items[it];
                const float ex = px[j] - xk, ez = pz[j] - zk;
                const float reach = rk + radius[j];
                const bool meets = ex * ex + ez * ez < reach * reach && !(holdK && held[j] != 0);
                touching[found] = j;
                found += meets ? 1 : 0;
            }
        // Only this agent's own iteration adds to its push here (every j differs from k), so
        // the sum can stay in registers: the same additions in the same order.
        float dxk = dx[k], dzk = dz[k];
        for (int t = 0; t < found; ++t) {
            const std::size_t j = static_cast<std::size_t>(touching[t]);
            // A stopped agent holds its place; the one that walks gives way for both.
            const bool holdJ = held[j] != 0;
            float ex = px[j] - xk, ez = pz[j] - zk;
            float reach = rk + radius[j];
            float d = std::sqrt(ex * ex + ez * ez);
            float nx, nz;
            if (d > 1e-6f) {
                nx = ex / d;
                nz = ez / d;
            } else {
                std::size_t pick = (k + j) % 4;
                nx = kSplitX[pick];
                nz = kSplitZ[pick];
            }
            float push = (reach - d) * 0.4f;
            float pushK = holdK ? 0.0f : (holdJ ? 2.0f * push : push);
            float pushJ = holdJ ? 0.0f : (holdK ? 2.0f * push : push);
            dxk -= nx * pushK;
            dzk -= nz * pushK;
            dx[j] += nx * pushJ;
            dz[j] += nz * pushJ;
            // A walker touching a settled agent of its own destination settles too.
            if (settled[k] != settled[j] && goal[k] == goal[j] && goal[k] >= 0) {
                const std::size_t w = settled[k] != 0 ? j : k;
                float gx = destX_[w] - px[w], gz = destZ_[w] - pz[w];
                const float range = SettleRange(goal[w]);
                if (hasDest_[w] != 0 && gx * gx + gz * gz < range * range) settled[w] = 1;
            }
        }
        dx[k] = dxk;
        dz[k] = dzk;
    }
}

void Navigation::WriteBack(float dt) {
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kFetchAhead < n) {
            const std::size_t ahead = static_cast<std::size_t>(active_[k + kFetchAhead]);
            FetchAhead(agents_[ahead], true);
            FetchAhead(agentObjects_[ahead], true);
        }
        const std::size_t i = static_cast<std::size_t>(active_[k]);
        float mx = px_[k] - startX_[k], mz = pz_[k] - startZ_[k];
        // Standing agents keep their zero speed without their memory being written again.
        const Vec3 velocity{mx / dt, 0.0f, mz / dt};
        Vec3& was = agents_[i]->velocity_;
        if (!SameBits(was, velocity)) was = velocity;
        if (mx == 0.0f && mz == 0.0f) continue;
        GameObject& o = *agentObjects_[i];
        Vec3 p = o.WorldPosition();
        o.SetWorldPosition({px_[k], p.y, pz_[k]});
        float sx = steerX_[k], sz = steerZ_[k];
        if (turns_[k] != 0 && sx * sx + sz * sz > 1e-8f) o.SetWorldRotation(Quat::LookRotation({sx, 0.0f, sz}));
    }
}

void Navigation::MoveClamped(std::size_t k, float nx, float nz) {
    float x = px_[k], z = pz_[k];
    // An agent caught inside a newly enabled obstacle may walk out any way it likes.
    if (PointWalkable(nx, nz) || !PointWalkable(x, z)) {
        px_[k] = nx;
        pz_[k] = nz;
    } else if (PointWalkable(nx, z)) {
        px_[k] = nx;
    } else if (PointWalkable(x, nz)) {
        pz_[k] = nz;
    }
}

// ---------------------------------------------------------------------------------------------
// Ground

void Navigation::RebuildGrid() {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool any = false;
    for (const Watched& s : surfaceState_) {
        if (!s.on) continue;
        if (!any) {
            minX = s.min.x, minZ = s.min.z, maxX = s.max.x, maxZ = s.max.z;
            any = true;
        }
        minX = std::min(minX, s.min.x);
        minZ = std::min(minZ, s.min.z);
        maxX = std::max(maxX, s.max.x);
        maxZ = std::max(maxZ, s.max.z);
    }
    ++groundVersion_;
    movesGridKept_ = false;
    if (!any) {
        cols_ = rows_ = 0;
        surface_.clear();
        walkable_.clear();
        return;
    }
    originX_ = minX - kCellSize;
    originZ_ = minZ - kCellSize;
    cols_ = std::min(kMaxGridSide, static_cast<int>((maxX - originX_) / kCellSize) + 2);
    rows_ = std::min(kMaxGridSide, static_cast<int>((maxZ - originZ_) / kCellSize) + 2);
    surface_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
    for (const Watched& s : surfaceState_) {
        if (!s.on) continue;
        int x0 = std::max(0, static_cast<int>(std::floor((s.min.x - originX_) / kCellSize)));
        int x1 = std::min(cols_ - 1, static_cast<int>(std::floor((s.max.x - originX_) / kCellSize)));
        int z0 = std::max(0, static_cast<int>(std::floor((s.min.z - originZ_) / kCellSize)));
        int z1 = std::min(rows_ - 1, static_cast<int>(std::floor((s.max.z - originZ_) / kCellSize)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                Vec2 c = CellCentre(z * cols_ + x);
                if (c.x >= s.min.x && c.x <= s.max.x && c.y >= s.min.z && c.y <= s.max.z)
                    surface_[static_cast<std::size_t>(z * cols_ + x)] = 1;
            }
    }
}

void Navigation::RebuildWalkable(bool gridRebuilt) {
    ++groundVersion_;
    lastWalkable_.swap(walkable_);
    walkable_ = surface_;
    blockedSum_.clear();
    if (cols_ == 0) {
        ++walkableVersion_;
        return;
    }
    for (const Watched& ob : obstacleState_) {
        if (!ob.on) continue;
        float minX = ob.min.x - kObstacleMargin, maxX = ob.max.x + kObstacleMargin;
        float minZ = ob.min.z - kObstacleMargin, maxZ = ob.max.z + kObstacleMargin;
        int x0 = std::max(0, static_cast<int>(std::floor((minX - originX_) / kCellSize)));
        int x1 = std::min(cols_ - 1, static_cast<int>(std::floor((maxX - originX_) / kCellSize)));
        int z0 = std::max(0, static_cast<int>(std::floor((minZ - originZ_) / kCellSize)));
        int z1 = std::min(rows_ - 1, static_cast<int>(std::floor((maxZ - originZ_) / kCellSize)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                Vec2 c = CellCentre(z * cols_ + x);
                if (c.x > minX && c.x < maxX && c.y > minZ && c.y < maxZ)
                    walkable_[static_cast<std::size_t>(z * cols_ + x)] = 0;
            }
    }
    // Counts of blocked cells below and left of each corner, for RectClear.
    const std::size_t w = static_cast<std::size_t>(cols_) + 1;
    blockedSum_.assign(w * (static_cast<std::size_t>(rows_) + 1), 0);
    for (int z = 0; z < rows_; ++z) {
        std::uint32_t row = 0;
        for (int x = 0; x < cols_; ++x) {
            row += walkable_[static_cast<std::size_t>(z * cols_ + x)] ? 0u : 1u;
            std::size_t zi = static_cast<std::size_t>(z) + 1, xi = static_cast<std::size_t>(x) + 1;
            blockedSum_[zi * w + xi] = blockedSum_[(zi - 1) * w + xi] + row;
        }
    }
    if (gridRebuilt || walkable_ != lastWalkable_) ++walkableVersion_;
}

int Navigation::CellOf(float x, float z) const {
    if (cols_ == 0) return -1;
    // Inside the grid a cast cuts down exactly as floor would, and far cheaper.
    const float fx = (x - originX_) / kCellSize;
    const float fz = (z - originZ_) / kCellSize;
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(cols_) && fz < static_cast<float>(rows_)))
        return -1;
    return static_cast<int>(fz) * cols_ + static_cast<int>(fx);
}

Vec2 Navigation::CellCentre(int cell) const {
    int x = cell % cols_, z = cell / cols_;
    return {originX_ + (static_cast<float>(x) + 0.5f) * kCellSize,
            originZ_ + (static_cast<float>(z) + 0.5f) * kCellSize};
}

bool Navigation::RectClear(int x0, int z0, int x1, int z1) const {
    if (x0 < 0 || z0 < 0 || x1 >= cols_ || z1 >= rows_) return false;
    const std::size_t w = static_cast<std::size_t>(cols_) + 1;
    auto at = [&](int x, int z) { return blockedSum_[static_cast<std::size_t>(z) * w + static_cast<std::size_t>(x)]; };
    return at(x1 + 1, z1 + 1) - at(x0, z1 + 1) - at(x1 + 1, z0) + at(x0, z0) == 0;
}

bool Navigation::BoxClear(float lowX, float lowZ, float highX, float highZ) const {
    // Floor keeps order, so the box's corner cells are the floors of its corners; inside the grid
    // a cast cuts down exactly as floor would, and far cheaper.
    return lowX >= 0.0f && lowZ >= 0.0f && highX < static_cast<float>(cols_) && highZ < static_cast<float>(rows_) &&
           RectClear(static_cast<int>(lowX), static_cast<int>(lowZ), static_cast<int>(highX), static_cast<int>(highZ));
}

bool Navigation::RunClear(const SightLine& line, int first) const {
    // The samples' cells only ever step one way along the segment, so the cells of a run of
    // samples lie in the rectangle of its first and last: a clear rectangle passes the whole run.
    const int last = std::min(first + kSightRun, line.samples);
    const float fx0 = (line.X(first) - originX_) / kCellSize, fz0 = (line.Z(first) - originZ_) / kCellSize;
    const float fx1 = (line.X(last) - originX_) / kCellSize, fz1 = (line.Z(last) - originZ_) / kCellSize;
    return BoxClear(std::min(fx0, fx1), std::min(fz0, fz1), std::max(fx0, fx1), std::max(fz0, fz1));
}

bool Navigation::HintBlocked(const SightLine& line, const BlockHint& hint) const {
    if (!hint.known) return false;
    // The sample as far along as the last line was blocked, then one either side. The full
    // walk would look at a blocked sample too: its cell lies in its run's rectangle, as the
    // samples' cells step one way (every rounding on the way keeps order), so the run is not clear.
    const int near = static_cast<int>(hint.along * static_cast<float>(line.samples) + 0.5f);
    for (int k : {near, near - 1, near + 1}) {
        if (k >= 0 && k <= line.samples && !PointWalkable(line.X(k), line.Z(k))) return true;
    }
    return false;
}

bool Navigation::SegmentClear(float ax, float az, float bx, float bz, BlockHint* hint) const {
    // Open ground around the whole segment answers at once; only near obstacles is it walked.
    if (cols_ > 0 &&
        BoxClear((std::min(ax, bx) - originX_) / kCellSize, (std::min(az, bz) - originZ_) / kCellSize,
                 (std::max(ax, bx) - originX_) / kCellSize, (std::max(az, bz) - originZ_) / kCellSize))
        return true;
    const float ex = bx - ax, ez = bz - az;
    const float len = std::sqrt(ex * ex + ez * ez);
    const SightLine line{ax, az, ex, ez, static_cast<int>(len / (kCellSize * 0.5f)) + 1};
    if (hint && HintBlocked(line, *hint)) return false;
    for (int i = 0; i <= line.samples; i += kSightRun + 1) {
        if (RunClear(line, i)) continue;
        const int last = std::min(i + kSightRun, line.samples);
        for (int k = i; k <= last; ++k) {
            const float x = line.X(k), z = line.Z(k);
            if (PointWalkable(x, z)) continue;
            if (hint) *hint = BlockHint{true, line.T(k)};
            return false;
        }
    }
    return true;
}

int Navigation::NearestWalkableCell(float x, float z, int maxRing) const {
    if (cols_ == 0) return -1;
    int cx = std::clamp(static_cast<int>(std::floor((x - originX_) / kCellSize)), 0, cols_ - 1);
    int cz = std::clamp(static_cast<int>(std::floor((z - originZ_) / kCellSize)), 0, rows_ - 1);
    for (int ring = 0; ring <= maxRing; ++ring) {
        int best = -1;
        float bestD = 0.0f;
        for (int oz = -ring; oz <= ring; ++oz)
            for (int ox = -ring; ox <= ring; ++ox) {
                if (std::max(std::abs(ox), std::abs(oz)) != ring) continue;
                int gx = cx + ox, gz = cz + oz;
                if (gx < 0 || gz < 0 || gx >= cols_ || gz >= rows_) continue;
                int cell = gz * cols_ + gx;
                if (!CellWalkable(cell)) continue;
                Vec2 c = CellCentre(cell);
                float d = (c.x - x) * (c.x - x) + (c.y - z) * (c.y - z);
                if (best < 0 || d < bestD) best = cell, bestD = d;
            }
        if (best >= 0) return best;
    }
    return -1;
}

bool Navigation::IsWalkable(const Vec3& world) {
    EnsureGround();
    return PointWalkable(world.x, world.z);
}

bool Navigation::IsOnSurface(const Vec3& world) {
    EnsureGround();
    int cell = CellOf(world.x, world.z);
    return cell >= 0 && surface_[static_cast<std::size_t>(cell)] != 0;
}

bool Navigation::LineOfSight(const Vec3& a, const Vec3& b) {
    EnsureGround();
    return SegmentClear(a.x, a.z, b.x, b.z);
}

// ---------------------------------------------------------------------------------------------
// Paths

bool Navigation::Plan(std::size_t k, float x, float z, int& fieldBuilds) {
    const std::size_t i = static_cast<std::size_t>(active_[k]);
    Slot& slot = slots_[i];
    Waypoints& waypoints = waypoints_[i];
    slot.waypointCount = 0;
    slot.waypointIndex = 0;
    slot.goalCell = -1;
    if (hasDest_[k] == 0) return true;
    const float destX = destX_[k], destZ = destZ_[k];
    int goalCell = CellOf(destX, destZ);
    Vec2 goal{destX, destZ};
    if (!CellWalkable(goalCell)) {
        goalCell = NearestWalkableCell(destX, destZ, kMaxRing);
        if (goalCell < 0) return true;  // nowhere to go: stand still
        goal = CellCentre(goalCell);
    }
    slot.goalCell = goalCell;
    if (SegmentClear(x, z, goal.x, goal.y, &hints_[i].towardGoal)) {
        waypoints[0] = goal;
        slot.waypointCount = 1;
        return true;
    }
    int startCell = CellOf(x, z);
    if (!CellWalkable(startCell)) startCell = NearestWalkableCell(x, z, kMaxRing);
    if (startCell < 0) return true;
    Flood* field = Field(goalCell, fieldBuilds);
    if (!field) return false;  // over this step's budget; planned next step
    // Cells nearer the goal than the start are final, and the walk down only visits those.
    if (Reach(*field, startCell) == kFar) return true;  // unreachable

    // Walk down the distance field from the start to the goal.
    pathCells_.clear();
    int cell = startCell;
    pathCells_.push_back(cell);
    const std::size_t limit = field->dist.size();
    while (cell != goalCell && pathCells_.size() < limit) {
        int cx = cell % cols_, cz = cell / cols_;
        int best = -1;
        std::uint32_t bestD = field->dist[static_cast<std::size_t>(cell)];
        for (int d = 0; d < 8; ++d) {
            int nx = cx + kStepX[d], nz = cz + kStepZ[d];
            if (nx < 0 || nz < 0 || nx >= cols_ || nz >= rows_) continue;
            int next = nz * cols_ + nx;
            if (d >= 4 && (!CellWalkable(cz * cols_ + nx) || !CellWalkable(nz * cols_ + cx))) continue;
            std::uint32_t nd = field->dist[static_cast<std::size_t>(next)];
            if (nd < bestD) best = next, bestD = nd;
        }
        if (best < 0) break;
        cell = best;
        pathCells_.push_back(cell);
    }
    StringPull(slot, waypoints, x, z, pathCells_, goal);
    return true;
}

void Navigation::StringPull(Slot& slot, Waypoints& waypoints, float x, float z, const std::vector<int>& cells,
                            Vec2 goal) {
    // Points of the path: cell centres after the start, then the goal itself.
    const std::size_t last = cells.size();  // index of the goal point
    auto point = [&](std::size_t i) { return i >= last ? goal : CellCentre(cells[i]); };
    float cx = x, cz = z;
    std::size_t i = 0;
    slot.waypointCount = 0;
    while (i < last && slot.waypointCount < kMaxWaypoints) {
        std::size_t k = i + 1;
        while (k < last) {
            Vec2 p = point(k + 1);
            if (!SegmentClear(cx, cz, p.x, p.y)) break;
            ++k;
        }
        Vec2 p = point(k);
        waypoints[static_cast<std::size_t>(slot.waypointCount++)] = p;
        cx = p.x;
        cz = p.y;
        i = k;
    }
    slot.replan = i < last;
}

Navigation::Flood* Navigation::Field(int goalCell, int& fieldBuilds) {
    FlowField* lru = &fields_[0];
    for (FlowField& f : fields_) {
        if (f.goalCell == goalCell && f.groundVersion == groundVersion_) {
            f.lastUse = ++fieldClock_;
            return &StoredFlood(goalCell);
        }
        if (f.lastUse < lru->lastUse) lru = &f;
    }
    if (fieldBuilds >= kFieldBuildsPerStep) return nullptr;
    ++fieldBuilds;
    lru->goalCell = goalCell;
    lru->groundVersion = groundVersion_;
    lru->lastUse = ++fieldClock_;
    return &StoredFlood(goalCell);
}

Navigation::Flood& Navigation::StoredFlood(int goalCell) {
    Flood* lru = &floods_[0];
    for (Flood& f : floods_) {
        if (f.goalCell == goalCell && f.walkableVersion == walkableVersion_) {
            f.lastUse = ++fieldClock_;
            return f;
        }
        if (f.walkableVersion != walkableVersion_) {
            if (lru->walkableVersion == walkableVersion_ || f.lastUse < lru->lastUse) lru = &f;
        } else if (lru->walkableVersion == walkableVersion_ && f.lastUse < lru->lastUse) {
            lru = &f;
        }
    }
    Flood& flood = *lru;
    flood.goalCell = goalCell;
    flood.walkableVersion = walkableVersion_;
    flood.lastUse = ++fieldClock_;
    // Only the cells the last spread reached need wiping.
    if (flood.dist.size() != walkable_.size()) {
        flood.dist.assign(walkable_.size(), kFar);
    } else {
        for (int cell : flood.touched) flood.dist[static_cast<std::size_t>(cell)] = kFar;
    }
    flood.touched.clear();
    for (auto& b : flood.buckets) b.clear();
    flood.dist[static_cast<std::size_t>(goalCell)] = 0;
    flood.touched.push_back(goalCell);
    flood.buckets[0].push_back(goalCell);
    flood.pending = 1;
    flood.level = 0;
    return flood;
}

void Navigation::EnsureMoves() {
    if (movesVersion_ == walkableVersion_ && moves_.size() == walkable_.size()) return;
    movesVersion_ = walkableVersion_;
    if (movesGridKept_ && movesFrom_.size() == walkable_.size()) {
        // A claimed tile changes a few cells: only the moves into or past them change.
        for (int cz = 0; cz < rows_; ++cz)
            for (int cx = 0; cx < cols_; ++cx) {
                const std::size_t cell = static_cast<std::size_t>(cz * cols_ + cx);
                if (movesFrom_[cell] == walkable_[cell]) continue;
                for (int z = std::max(0, cz - 1); z <= std::min(rows_ - 1, cz + 1); ++z)
                    for (int x = std::max(0, cx - 1); x <= std::min(cols_ - 1, cx + 1); ++x)
                        moves_[static_cast<std::size_t>(z * cols_ + x)] = CellMoves(x, z);
            }
    } else {
        moves_.assign(walkable_.size(), 0);
        for (int s = 0; s < 8; ++s) stepOffset_[s] = kStepZ[s] * cols_ + kStepX[s];
        for (int cz = 0; cz < rows_; ++cz)
            for (int cx = 0; cx < cols_; ++cx) moves_[static_cast<std::size_t>(cz * cols_ + cx)] = CellMoves(cx, cz);
    }
    movesFrom_ = walkable_;
    movesGridKept_ = true;
}

std::uint8_t Navigation::CellMoves(int cx, int cz) const {
    unsigned moves = 0;
    for (int s = 0; s < 8; ++s) {
        int nx = cx + kStepX[s], nz = cz + kStepZ[s];
        if (nx < 0 || nz < 0 || nx >= cols_ || nz >= rows_) continue;
        if (!CellWalkable(nz * cols_ + nx)) continue;
        // No cutting a blocked corner diagonally.
        if (s >= 4 && (!CellWalkable(cz * cols_ + nx) || !CellWalkable(nz * cols_ + cx))) continue;
        moves |= 1u << s;
    }
    return static_cast<std::uint8_t>(moves);
}

std::uint32_t Navigation::Reach(Flood& flood, int target) {
    EnsureMoves();
    std::uint32_t* dist = flood.dist.data();
    const std::uint8_t* moves = moves_.data();
    const std::size_t t = static_cast<std::size_t>(target);
    std::size_t pending = flood.pending;
    // Copied here: for all the compiler knows, the distances written below could be the table.
    int offset[8];
    std::copy(std::begin(stepOffset_), std::end(stepOffset_), offset);
    // Whole levels at a time: once level d is done, every cell at d or nearer is final.
    while (pending > 0 && (dist[t] == kFar || dist[t] >= flood.level)) {
        const std::uint32_t d = flood.level++;
        std::vector<int>& bucket = flood.buckets[d % kBucketCount];
        pending -= bucket.size();
        for (const int cell : bucket) {
            if (dist[static_cast<std::size_t>(cell)] != d) continue;  // a stale entry
            // The allowed steps, lowest first, as the table's set bits.
            for (unsigned m = moves[static_cast<std::size_t>(cell)]; m != 0; m &= m - 1) {
                const int s = std::countr_zero(m);
                const std::size_t next = static_cast<std::size_t>(cell + offset[s]);
                const std::uint32_t nd = d + kStepCost[s];
                if (nd >= dist[next]) continue;
                if (dist[next] == kFar) flood.touched.push_back(static_cast<int>(next));
                dist[next] = nd;
                flood.buckets[nd % kBucketCount].push_back(static_cast<int>(next));
                ++pending;
            }
        }
        bucket.clear();
    }
    flood.pending = pending;
    return dist[t];
}

}  // namespace hexfront
