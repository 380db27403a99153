/*
 * Plays one battle and turns its measured frames into comparable figures. Advance builds the
 * scene, runs the warm-up, then times frames into times_, a slice of real time per call, keeping
 * its place in warmUpLeft_ and the length of frameUs. The statistics work on copies, so frameUs
 * keeps its running order, which MedianUs depends on.
 */
#include "bench/battle/BattleTimer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

namespace hexfront {

namespace {
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
}  // namespace

double BattleFrameTimes::MedianUs() const {
    if (frameUs.empty()) return 0.0;
    // Means of ten frames in a row: a browser's clock ticks in microseconds, not nanoseconds, and
    // the median of the means still drops the frames a busy machine stalled.
    constexpr std::size_t kRun = 10;
    // 300 frames give 30 means, and the one at index 15, the upper of the middle two, is returned.
    // A tail shorter than ten frames is dropped.
    std::vector<double> means;
    for (std::size_t i = 0; i + kRun <= frameUs.size(); i += kRun)
        means.push_back(std::accumulate(frameUs.begin() + static_cast<std::ptrdiff_t>(i),
                                        frameUs.begin() + static_cast<std::ptrdiff_t>(i + kRun),
                                        0.0) /
                        static_cast<double>(kRun));
    // Fewer than ten frames make no full run, so the single frames stand in for the means.
    if (means.empty()) means = frameUs;
    std::sort(means.begin(), means.end());
    return means[means.size() / 2];
}

double BattleFrameTimes::QuickUs() const {
    if (frameUs.empty()) return 0.0;
    std::vector<double> sorted = frameUs;
    // With 300 frames this is index 60, the 61st quickest; nth_element puts just that one in its
    // sorted place.
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 5);
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

double BattleFrameTimes::MeanUs() const {
    if (frameUs.empty()) return 0.0;
    return std::accumulate(frameUs.begin(), frameUs.end(), 0.0) /
           static_cast<double>(frameUs.size());
}

std::string BattleFrameTimes::Json() const {
    // A median of 2000 us with 1000 alive gives 2000 ns per soldier; an empty field gives 0
    // instead of a division by zero.
    const double perSoldier = alive ? MedianUs() * 1000.0 / static_cast<double>(alive) : 0.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"soldiers\":%d,\"alive\":%zu,\"frames\":%zu,\"medianUs\":%.1f,\"quickUs\":%.1f,"
                  "\"meanUs\":%.1f,\"nsPerSoldier\":%.1f}",
                  soldiers, alive, frameUs.size(), MedianUs(), QuickUs(), MeanUs(), perSoldier);
    return line;
}

BattleTimer::BattleTimer(int soldiers) {
    times_.soldiers = soldiers;
    times_.frameUs.reserve(kBattleMeasuredFrames);
}

bool BattleTimer::Advance(double budgetMs) {
    const Clock::time_point began = Clock::now();
    // Building the scene takes a whole call whatever the budget, so no frame runs in it.
    if (!scene_) {
        scene_ = std::make_unique<BattleScene>(times_.soldiers);
        return false;
    }
    while (times_.frameUs.size() < static_cast<std::size_t>(kBattleMeasuredFrames)) {
        // Checked before a frame, so a call can overrun by one frame and its refill.
        if (MsSince(began) > budgetMs) return false;
        if (warmUpLeft_ > 0) {
            --warmUpLeft_;
            scene_->Step();
        } else {
            const Clock::time_point frame = Clock::now();
            scene_->Step();
            times_.frameUs.push_back(MsSince(frame) * 1000.0);
        }
        scene_->Refill();
    }
    times_.alive = scene_->Alive();
    // Callers stop at the first true: with the scene gone, another call would build a new battle.
    scene_.reset();
    return true;
}

}  // namespace hexfront
