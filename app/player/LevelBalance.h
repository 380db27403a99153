// LevelBalance: how one level plays, summed over many games: each policy's win rate, battles and
// red-base wins stage by stage and its biggest crowd, and the best line found by the search. The
// balance command fills it; its table, JSON, chart and curve check read it.
#pragma once

#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"

namespace hexfront {

// One stage over a set of games.
struct StagePlay {
    int reached = 0;   // games that played it
    int won = 0;       // games that won it
    int battles = 0;   // battles begun on it
    int baseWins = 0;  // stages won by claiming the red base
};

struct PolicyPlay {
    std::string policy;  // "first", "last", "greedy", "random" or "best"
    int games = 0;
    int wins = 0;
    int peakCrowd = 0;  // of either side, in any of the games
    long long coins = 0;
    double seconds = 0.0;  // simulated, summed over the games
    std::vector<StagePlay> stages;

    // Adds one game.
    void Add(const GameOutcome& outcome);
    double WinRate() const { return games > 0 ? 100.0 * wins / games : 0.0; }
    int StagesWon() const;
    int BaseWins() const;
};

struct BestLine {
    PolicyPlay play;        // the one game of the line
    GameOutcome outcome;    // that game
    long long branches = 0; // branches the search played
    double searchSeconds = 0.0;  // wall time of the search
    std::string problem;    // the search could not run
};

struct LevelBalance {
    int level = 0;
    int layout = 0;
    std::vector<PolicyPlay> policies;  // first, last, greedy, random
    BestLine best;

    const PolicyPlay* Policy(const std::string& name) const;
    // Of either side, over every policy's games and the best line.
    int PeakCrowd() const;
};

}  // namespace hexfront
