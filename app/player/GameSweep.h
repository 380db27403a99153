// GameSweep: plays many headless games side by side and hands back how each one went.
//
// A designer's sweep (every level with every policy and many seeds) and the balance tools play
// hundreds of games; each is independent, so they run on several threads at once. That is safe
// because a game shares nothing: every HeadlessGame owns its engine (the generator, the
// scheduler, the scene, the store and the event log in memory), and the game code keeps no state
// outside it. The plans must not share a trace stream or a data folder, which the game would
// write from its own thread. Where no thread can be started (a build without threads), the
// calling thread plays every game itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/SimOptions.h"

namespace hexfront {

// One game to play: where it starts, then the tiles tapped first, then the policy.
struct GamePlan {
    GameSetup setup;
    PlayerPolicy policy = PlayerPolicy::First;
    std::vector<int> choose;
};

struct SweptGame {
    GamePlan plan;
    GameOutcome outcome;
    std::string problem;  // the line of play could not be followed, or the game broke off
};

// Plays every plan, up to `threads` at a time (0: one per hardware thread). onGame, when given,
// sees each game in the order of the plans as soon as it and every game before it are done;
// it is called on one thread at a time. Returns every game in the order of the plans.
std::vector<SweptGame> PlayGames(const std::vector<GamePlan>& plans, int threads = 0,
                                 const std::function<void(const SweptGame&)>& onGame = {});

// Hardware threads of this machine, at least 1.
int HardwareThreads();

// "level 3 random seed 2": the game as a sweep's messages name it.
std::string GameName(const GamePlan& plan);

}  // namespace hexfront
