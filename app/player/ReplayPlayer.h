// ReplayPlayer: plays a replay headless, as the game that made it played, and sums up its level.
//
// The run starts as the recorded one did (the seed, the stored integers) on this tool's level
// texts, which must be the ones the replay was played on. Every input goes into the input phase
// of its frame as the input had decided it: a press, a click on the tile at that stage and
// position, a button fired by its path. On the frame the replay's level was made, its level and
// layout numbers and the random state must be the recorded ones, or the run went otherwise (a
// different version of the game) and the replay stops with the reason. With an end the run
// stops on its frame; without one it plays on until the level is won or lost.
#pragma once

#include <string>

#include "app/player/HeadlessGame.h"
#include "app/player/Replay.h"

namespace hexfront {

struct ReplayOutcome {
    GameOutcome outcome;  // of the replay's level; result "playing" when it had not ended
    // The replay does not fit this game: other level texts, or the run went otherwise. Empty
    // when it played through.
    std::string problem;
    // Set when the replay has an end and the game ended otherwise; says how.
    std::string differs;
};

// base gives the assets folder, a trace stream (lines from the replay's level on) and a data
// folder; its level, seed and store are the replay's.
ReplayOutcome PlayReplay(const Replay& replay, const GameSetup& base);

}  // namespace hexfront
