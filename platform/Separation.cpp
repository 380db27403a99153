#include "platform/Separation.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/ScratchVector.h"
#include "platform/WalkableGrid.h"

namespace hexfront {

namespace {
// Fixed push directions for agents standing exactly on one another.
constexpr float kSplitX[4] = {1.0f, 0.0f, -1.0f, 0.0f};
constexpr float kSplitZ[4] = {0.0f, 1.0f, 0.0f, -1.0f};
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
    CountGoals(grid.walkable().size());
    hash_.Build(step.px, step.pz, step.radius, grid.originX(), grid.originZ(),
                static_cast<float>(grid.cols()) * WalkableGrid::kCellSize,
                static_cast<float>(grid.rows()) * WalkableGrid::kCellSize);
    PushApart(step);
    for (std::size_t k = 0; k < n; ++k) {
        if (settled_[k] != 0) routes.route[static_cast<std::size_t>(step.slot[k])].settled = true;
        if (step.dx[k] != 0.0f || step.dz[k] != 0.0f)
            grid.MoveClamped(step.px[k], step.pz[k], step.px[k] + step.dx[k], step.pz[k] + step.dz[k]);
    }
}

void Separation::CountGoals(std::size_t cells) {
    goalCount_.resize(cells, 0);
    for (int cell : countedGoals_) goalCount_[static_cast<std::size_t>(cell)] = 0;
    countedGoals_.clear();
    for (int cell : goal_) {
        if (cell < 0 || static_cast<std::size_t>(cell) >= goalCount_.size()) continue;
        if (goalCount_[static_cast<std::size_t>(cell)]++ == 0) countedGoals_.push_back(cell);
    }
}

float Separation::SettleRange(int goalCell) const {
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
    sortedHeld_.resize(n);
    std::uint8_t* sortedHeld = sortedHeld_.data();
    for (std::size_t at = 0; at < n; ++at) sortedHeld[at] = held[static_cast<std::size_t>(items[at])];
    float* dx = step.dx.data();
    float* dz = step.dz.data();
    std::uint8_t* settled = settled_.data();
    const int* goal = goal_.data();
    ReserveAhead(touching_, n);
    touching_.resize(n);
    int* touching = touching_.data();
    for (std::size_t k = 0; k < n; ++k) {
        const float xk = px[k], zk = pz[k], rk = radius[k];
        const std::uint8_t holdK = held[k];
        // Most neighbours are not touching: they are sifted out without a branch to guess. Two
        // stopped agents are never pushed, so a stopped one also sifts out the stopped.
        int found = 0;
        auto sift = [&](auto skipsHeld) {
            for (const AgentProximityHash::Run& run : hash_.LaterNeighbours(k))
                for (int at = run[0]; at < run[1]; ++at) {
                    const float ex = sortedX[at] - xk, ez = sortedZ[at] - zk;
                    const float reach = rk + sortedRadius[at];
                    bool meets = ex * ex + ez * ez < reach * reach;
                    if constexpr (decltype(skipsHeld)::value) meets &= sortedHeld[at] == 0;
                    touching[found] = at;
                    found += meets ? 1 : 0;
                }
        };
        if (holdK != 0)
            sift(std::true_type{});
        else
            sift(std::false_type{});
        // Only this agent's own iteration adds to its push here (every j differs from k), so
        // the sum can stay in registers: the same additions in the same order.
        float dxk = dx[k], dzk = dz[k];
        for (int t = 0; t < found; ++t) {
            const std::size_t at = static_cast<std::size_t>(touching[t]);
            const std::size_t j = static_cast<std::size_t>(items[at]);
            // A stopped agent holds its place; the one that walks gives way for both.
            const bool holdJ = sortedHeld[at] != 0;
            float ex = sortedX[at] - xk, ez = sortedZ[at] - zk;
            float reach = rk + sortedRadius[at];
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
                float gx = step.destX[w] - px[w], gz = step.destZ[w] - pz[w];
                const float range = SettleRange(goal[w]);
                if (step.hasDest[w] != 0 && gx * gx + gz * gz < range * range) settled[w] = 1;
            }
        }
        dx[k] = dxk;
        dz[k] = dzk;
    }
}

}  // namespace hexfront
