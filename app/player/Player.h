// Player: plays one headless game with a line of play: first the given tile positions, each
// tapped as soon as the game takes it, then a policy.
//
// The policies pick among the raised tiles: first and last by position, random with a generator
// of the player's own (so the game's draws never shift), greedy by what a tile does for the
// crowd, and best, which searches the player's choices stage by stage (BestLineSearch) on copies
// of the game made at every move, and plays the line that ends best.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/player/HeadlessGame.h"
#include "app/player/SimOptions.h"
#include "platform/Random.h"

namespace hexfront {

class LinePlayer;

// Plays the level the player's game is at to its result screen with the policy, drawing from
// the player's own generator, and sums it up.
GameOutcome PlayLevelOut(LinePlayer& player, PlayerPolicy policy, Random& own);
// The player's own generator for a game seeded so: apart from the game's draws.
Random PlayerRandom(std::int64_t seed);

// problem is set when a given position is not a tile the game takes at its move.
GameOutcome PlayGame(const GameSetup& setup, const std::vector<int>& choose, PlayerPolicy policy,
                     std::string& problem);

// The greedy policy's tile among the raised ones: the best for the crowd by kind, the first of
// equals.
int GreedyPick(const HeadlessGame& game, const std::vector<int>& candidates);

// The best line searched with jobs branches at once (0: one per hardware thread), on copies of
// the game made by fork where the system has it, else by replaying; then played once more.
struct BestPlay {
    GameOutcome outcome;     // the line's game
    long long branches = 0;  // branches the search played
    double searchSeconds = 0.0;
    std::string problem;     // the given taps or the search failed; no outcome then
};
BestPlay PlayBestLine(const GameSetup& setup, const std::vector<int>& choose, int jobs = 0);

// How good a line is for the search: every won level above every lost one, then blue soldiers.
long long LineScore(const GameOutcome& outcome);

// The one-line result: level, layout, result, coins, seconds, frames, trace digest, stages.
nlohmann::ordered_json OutcomeJson(const GameOutcome& outcome);

}  // namespace hexfront
