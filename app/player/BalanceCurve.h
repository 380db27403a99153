// BalanceCurve: the difficulty the shipped layouts are designed to, with the random policy as the
// stand-in for a casual player and the greedy policy for an attentive one.
//
// Layouts 0 and 1 teach: random play wins nine games in ten. From layout 2 to 13 its win rate
// falls steadily from 80 % to 25 %, 5 points a layout, never below 15 % and with no spike of more
// than 20 points against a neighbour. Greedy play wins most levels, the best line wins every one
// with a battle on each of its stages, red bases are claimed without a fight rarely, and no
// crowd grows past what a phone draws smoothly.
#pragma once

#include "level/LayoutChoice.h"

namespace hexfront::BalanceCurve {

inline constexpr double kTeachingRate = 90.0;  // layouts 0 and 1, at least
inline constexpr double kFloorRate = 15.0;     // no layout below
inline constexpr double kSpikePoints = 20.0;   // at most, against a neighbouring layout
inline constexpr double kGreedyShare = 80.0;   // of levels 1 to 14 over seeds, at least
inline constexpr double kBaseWinShare = 10.0;  // of a policy's won stages, at most
inline constexpr int kCrowdBudget = 3000;      // soldiers of either side, at most

// The random policy's win rate a layout aims at, in percent.
constexpr double RandomTarget(int layout) {
    if (layout <= 1) return 95.0;
    return 80.0 - 5.0 * (layout - 2);
}

static_assert(RandomTarget(2) == 80.0 && RandomTarget(kLayoutCount - 1) == 25.0);

}  // namespace hexfront::BalanceCurve
