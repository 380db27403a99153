#include "platform/Separation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/ScratchVector.h"
#include "platform/WalkableGrid.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hexfront {

namespace {
// Fixed push directions for agents standing exactly on one another.
constexpr float kSplitX[4] = {1.0f, 0.0f, -1.0f, 0.0f};
constexpr float kSplitZ[4] = {0.0f, 1.0f, 0.0f, -1.0f};

#if defined(__SSE2__)
// For each pattern of four lanes that meet, the lanes in order and how many there are.
struct LanePicks {
    int lane[16][4];
    int count[16];
};
constexpr LanePicks MakeLanePicks() {
    LanePicks picks{};
    for (int mask = 0; mask < 16; ++mask)
        for (int lane = 0; lane < 4; ++lane)
            if ((mask >> lane) & 1) picks.lane[mask][picks.count[mask]++] = lane;
    return picks;
}
constexpr LanePicks kLanePicks = MakeLanePicks();
constexpr int kLanesLeft[5] = {0x0, 0x1, 0x3, 0x7, 0xf};

// Appends to touching the places of [from, to) closer to (x, z) than the square root of reach2,
// four places at a time: the very differences, products, sums and comparison of a one-at-a-time
// sift, and the places in the same order. Reads up to three places past `to` (the padding).
int SiftFour(const float* sortedX, const float* sortedZ, int from, int to, float x, float z, float reach2,
             int* touching, int found) {
    const __m128 vx = _mm_set1_ps(x), vz = _mm_set1_ps(z), vReach2 = _mm_set1_ps(reach2);
    for (int at = from; at < to; at += 4) {
        const __m128 ex = _mm_sub_ps(_mm_loadu_ps(sortedX + at), vx);
        const __m128 ez = _mm_sub_ps(_mm_loadu_ps(sortedZ + at), vz);
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ez, ez));
        const int meets = _mm_movemask_ps(_mm_cmplt_ps(d2, vReach2)) & kLanesLeft[std::min(to - at, 4)];
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanePicks.lane[meets]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(touching + found), _mm_add_epi32(lanes, _mm_set1_epi32(at)));
        found += kLanePicks.count[meets];
    }
    return found;
}

// The same for a stopped agent, which meets only the agents that walk: a place whose stopped
// flag is set is left out as the one-at-a-time sift leaves it out. Reads up to three flags past
// `to` (the padding).
int SiftFourWalkers(const float* sortedX, const float* sortedZ, const std::uint8_t* sortedHeld, int from, int to,
                    float x, float z, float reach2, int* touching, int found) {
    const __m128 vx = _mm_set1_ps(x), vz = _mm_set1_ps(z), vReach2 = _mm_set1_ps(reach2);
    for (int at = from; at < to; at += 4) {
        const __m128 ex = _mm_sub_ps(_mm_loadu_ps(sortedX + at), vx);
        const __m128 ez = _mm_sub_ps(_mm_loadu_ps(sortedZ + at), vz);
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ez, ez));
        std::int32_t flags;
        std::memcpy(&flags, sortedHeld + at, sizeof flags);
        const int walkers = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_cvtsi32_si128(flags), _mm_setzero_si128()));
        const int meets =
            _mm_movemask_ps(_mm_cmplt_ps(d2, vReach2)) & walkers & kLanesLeft[std::min(to - at, 4)];
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanePicks.lane[meets]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(touching + found), _mm_add_epi32(lanes, _mm_set1_epi32(at)));
        found += kLanePicks.count[meets];
    }
    return found;
}
#endif
}  // namespace

void Separation::Separate(StepAgents& step, AgentRoutes& routes, const WalkableGrid& grid) {
    const std::size_t n = step.size();
    settled_.resize(n);
    goal_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const AgentRoute& route = routes.route[static_cast<std::size_t>(step.slot[k])];
        settled_[k] = route.settled ? 1 : 0;
        goal_[k] = route.goalCell;
    }
    // The agents per destination are counted when a walker first meets a settled agent of its
    // own destination, which most steps of a battle never see.
    goalCells_ = grid.walkable().size();
    goalsCounted_ = false;
    goalCount_.resize(goalCells_, 0);  // room for the count now, not in a later step
    hash_.Build(step.px, step.pz, step.radius, grid.originX(), grid.originZ(),
                static_cast<float>(grid.cols()) * WalkableGrid::kCellSize,
                static_cast<float>(grid.rows()) * WalkableGrid::kCellSize);
    PushApart(step);
    if (goalsCounted_) ForgetGoalCounts();
    for (std::size_t k = 0; k < n; ++k) {
        if (settled_[k] != 0) routes.route[static_cast<std::size_t>(step.slot[k])].settled = true;
        if (step.dx[k] != 0.0f || step.dz[k] != 0.0f)
            grid.MoveClamped(step.px[k], step.pz[k], step.px[k] + step.dx[k], step.pz[k] + step.dz[k]);
    }
}

void Separation::Reserve(std::size_t n) {
    settled_.reserve(n);
    goal_.reserve(n);
    sortedHeld_.reserve(n + AgentProximityHash::kSortedPadding);
    room_ = n;
    // The neighbours an agent touches are few: their room grows as a step needs it, once, and
    // stays when a crowd is released.
    ReserveRoom(touching_, kTouchingRoom, kTouchingRoom);
    hash_.Reserve(n);
}

void Separation::ShrinkToFit() {
    for (auto* v : {&settled_, &sortedHeld_}) v->clear();
    for (auto* v : {&goal_, &walkersBefore_}) v->clear();
    ShrinkAll(settled_, sortedHeld_, goal_, walkersBefore_);
    hash_.ShrinkToFit();
}

void Separation::CountGoals(std::size_t cells) {
    goalCount_.resize(cells, 0);
    for (int cell : goal_)
        if (cell >= 0 && static_cast<std::size_t>(cell) < goalCount_.size()) {
            std::uint8_t& count = goalCount_[static_cast<std::size_t>(cell)];
            count = static_cast<std::uint8_t>(count + (count < kCountedGoalsCap ? 1 : 0));
        }
}

void Separation::ForgetGoalCounts() {
    for (int cell : goal_)
        if (cell >= 0 && static_cast<std::size_t>(cell) < goalCount_.size()) goalCount_[static_cast<std::size_t>(cell)] = 0;
}

float Separation::SettleRange(int goalCell) {
    if (!goalsCounted_) {
        CountGoals(goalCells_);
        goalsCounted_ = true;
    }
    int count = goalCell >= 0 && static_cast<std::size_t>(goalCell) < goalCount_.size()
                    ? goalCount_[static_cast<std::size_t>(goalCell)]
                    : 1;
    return std::min(kSettleRange, kSettleBase + kSettleSpread * std::sqrt(static_cast<float>(count)));
}

void Separation::PushApart(StepAgents& step) {
    const std::size_t n = step.size();
    const float* px = step.px.data();
    const float* pz = step.pz.data();
    const float* radius = step.radius.data();
    const std::uint8_t* held = step.held.data();
    const int* items = hash_.items();
    // The neighbours are read by their place in the cell lists, where they lie one after another.
    const float* sortedX = hash_.sortedX();
    const float* sortedZ = hash_.sortedZ();
    const float* sortedRadius = hash_.sortedRadius();
    // Stopped flags by place (padded as the positions are) and the walkers before each place: a
    // stopped agent only meets walkers, so a run of its neighbours with none is not looked at.
    sortedHeld_.resize(n + AgentProximityHash::kSortedPadding);
    std::uint8_t* sortedHeld = sortedHeld_.data();
    std::uint8_t anyHeld = 0;
    for (std::size_t k = 0; k < n; ++k) anyHeld |= held[k];
    if (anyHeld != 0) {
        // Counted only when some agent is stopped: only a stopped one asks.
        ReserveRoom(walkersBefore_, n + 1, room_ + 1);
        walkersBefore_.resize(n + 1);
        int* before = walkersBefore_.data();
        before[0] = 0;
        for (std::size_t at = 0; at < n; ++at) {
            sortedHeld[at] = held[static_cast<std::size_t>(items[at])];
            before[at + 1] = before[at] + (sortedHeld[at] == 0 ? 1 : 0);
        }
    } else {
        for (std::size_t at = 0; at < n; ++at) sortedHeld[at] = 0;
    }
    const int* walkersBefore = walkersBefore_.data();
    float* dx = step.dx.data();
    float* dz = step.dz.data();
    std::uint8_t* settled = settled_.data();
    const int* goal = goal_.data();
    // Room for every later neighbour of an agent and four more: a sift four at a time writes
    // whole groups.
    const std::size_t most = 5 * hash_.MostInCell() + 4;
    if (most > touching_.size()) {
        ReserveAhead(touching_, most);
        touching_.resize(touching_.capacity());
    }
    int* touching = touching_.data();
    // Soldiers all have one radius: then every pair has one reach, worked out once.
    const float oneRadius = n > 0 ? radius[0] : 0.0f;
    const bool radiiAlike = hash_.RadiiAlike();
    const float oneReach = oneRadius + oneRadius;
    for (std::size_t k = 0; k < n; ++k) {
        const float xk = px[k], zk = pz[k], rk = radius[k];
        const std::uint8_t holdK = held[k];
        const std::array<AgentProximityHash::Run, 2> runs = hash_.LaterNeighbours(k);
        // Most neighbours are not touching: they are sifted out without a branch to guess. Two
        // stopped agents are never pushed, so a stopped one also sifts out the stopped.
        int found = 0;
        auto sift = [&](auto skipsHeld, auto alike) {
            for (const AgentProximityHash::Run& run : runs) {
                if constexpr (decltype(skipsHeld)::value)
                    if (run[0] >= run[1] || walkersBefore[run[1]] == walkersBefore[run[0]]) continue;
                for (int at = run[0]; at < run[1]; ++at) {
                    const float ex = sortedX[at] - xk, ez = sortedZ[at] - zk;
                    const float reach = decltype(alike)::value ? oneReach : rk + sortedRadius[at];
                    bool meets = ex * ex + ez * ez < reach * reach;
                    if constexpr (decltype(skipsHeld)::value) meets &= sortedHeld[at] == 0;
                    touching[found] = at;
                    found += meets ? 1 : 0;
                }
            }
        };
#if defined(__SSE2__)
        if (holdK == 0 && radiiAlike) {
            for (const AgentProximityHash::Run& run : runs)
                found = SiftFour(sortedX, sortedZ, run[0], run[1], xk, zk, oneReach * oneReach, touching, found);
        } else if (radiiAlike) {
            for (const AgentProximityHash::Run& run : runs)
                if (run[0] < run[1] && walkersBefore[run[1]] != walkersBefore[run[0]])
                    found = SiftFourWalkers(sortedX, sortedZ, sortedHeld, run[0], run[1], xk, zk, oneReach * oneReach,
                                            touching, found);
        } else
#endif
        if (holdK != 0)
            radiiAlike ? sift(std::true_type{}, std::true_type{}) : sift(std::true_type{}, std::false_type{});
        else
            radiiAlike ? sift(std::false_type{}, std::true_type{}) : sift(std::false_type{}, std::false_type{});
        // Only this agent's own iteration adds to its push here (every j differs from k), so
        // the sum can stay in registers: the same additions in the same order.
        float dxk = dx[k], dzk = dz[k];
        for (int t = 0; t < found; ++t) {
            const std::size_t at = static_cast<std::size_t>(touching[t]);
            const std::size_t j = static_cast<std::size_t>(items[at]);
            // A stopped agent holds its place; the one that walks gives way for both.
            const bool holdJ = sortedHeld[at] != 0;
            float ex = sortedX[at] - xk, ez = sortedZ[at] - zk;
            float reach = radiiAlike ? oneReach : rk + sortedRadius[at];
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
            float pushK = holdK != 0 ? 0.0f : (holdJ ? 2.0f * push : push);
            float pushJ = holdJ ? 0.0f : (holdK != 0 ? 2.0f * push : push);
            dxk -= nx * pushK;
            dzk -= nz * pushK;
            dx[j] += nx * pushJ;
            dz[j] += nz * pushJ;
            // A walker touching a settled agent of its own destination settles too.
            if (settled[k] != settled[j] && goal[k] == goal[j] && goal[k] >= 0) {
                const std::size_t w = settled[k] != 0 ? j : k;
                const AgentGoal heading = step.goals->GoalOf(w);
                float gx = heading.point.x - px[w], gz = heading.point.y - pz[w];
                const float range = SettleRange(goal[w]);
                if (heading.has && gx * gx + gz * gz < range * range) settled[w] = 1;
            }
        }
        dx[k] = dxk;
        dz[k] = dzk;
    }
}

}  // namespace hexfront
