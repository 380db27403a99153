// BattleTimer: times the frames of a BattleScene one at a time, the same way on every build, so
// the native program and the browser's battle page give figures that compare. The refills
// between frames are not timed. A run is spread over calls of Advance, so a page can hand the
// browser back its thread between them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/battle/BattleScene.h"

namespace hexfront {

struct BattleFrameTimes {
    int soldiers = 0;             // asked for
    std::size_t alive = 0;        // on the field at the end
    std::vector<double> frameUs;  // each measured frame, in order
    // The median of the means of ten frames in a row.
    double MedianUs() const;
    // The fifth of the frames that ran quickest ends here: on a busy machine most frames are
    // stretched by other programs taking the core, which only ever adds time, so the quick end
    // of the spread is the frame's own cost, the same on both builds.
    double QuickUs() const;
    double MeanUs() const;
    // One line of JSON: soldiers, alive, frames, medianUs, quickUs, meanUs, nsPerSoldier.
    std::string Json() const;
};

class BattleTimer {
  public:
    explicit BattleTimer(int soldiers);
    // Runs frames until budgetMs of real time is spent or the run is over; true once it is.
    bool Advance(double budgetMs);
    const BattleFrameTimes& times() const { return times_; }

  private:
    std::unique_ptr<BattleScene> scene_;  // built on the first Advance
    BattleFrameTimes times_;
    int warmUpLeft_ = kBattleWarmUpFrames;
};

}  // namespace hexfront
