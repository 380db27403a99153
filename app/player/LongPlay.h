// LongPlay: many levels in one engine, as a player who never closes the game: random taps, the
// next-level button after a win and the restart button after a loss. It looks for what hours of
// play must not bring: a level that never ends, and memory or frame cost that grows from level to
// level. Every so many levels it notes the resident memory, the scene's size and the frames' cost.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"

namespace hexfront {

struct LongPlayReport {
    int levelsPlayed = 0;
    int levelNumber = 0;  // the level the game is at
    int won = 0;
    int lost = 0;
    double msPerFrame = 0.0;  // wall clock, over the levels since the last report
    std::size_t residentBytes = 0;
    std::size_t objects = 0;  // scene objects, as the next level begins
    std::size_t soldiersMade = 0;
    std::size_t soldiersReleased = 0;
    int largestCrowd = 0;  // blue soldiers at a level's end, largest since the last report
};

struct LongPlayResult {
    int levelsPlayed = 0;
    int won = 0;
    int lost = 0;
    // A level that did not end or could not be built ("" when every level ended).
    std::string problem;
    std::vector<LongPlayReport> reports;
};

// Plays `levels` levels from a first run; reports after every `reportEvery` levels (and after
// the last) as the next level begins. Stops at the first level that does not end.
LongPlayResult PlayLong(const GameSetup& setup, int levels, int reportEvery,
                        const std::function<void(const LongPlayReport&)>& onReport);

}  // namespace hexfront
