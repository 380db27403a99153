// BestLineSearch: finds the line of play that ends a level best (won above lost, then the most
// blue soldiers at the end), by looking at the player's choices stage by stage.
//
// Within a stage every line is tried, depth first: the player's front only moves forwards, one
// row a move, so a stage holds a few hundred lines at most, and on a GameTree of copies each
// branch costs only the play after its tap. From one stage to the next the search keeps a beam:
// the few lines that won the stage with the most blue soldiers (a bigger crowd is what a stage
// gives the rest of the level), and the greedy policy's line, which keeps the answer from ever
// being worse than greedy play where mystery boxes and the game's draws reward a smaller crowd
// later. The next stage is searched from each of them. Lines that end the level are kept as
// they come; the best of them is the answer. Ties go to the line first in tile order, so the
// answer does not depend on which branch happened to report first.
#pragma once

#include <string>
#include <vector>

#include "app/player/GameTree.h"

namespace hexfront {

struct SearchOptions {
    int beamWidth = 4;  // lines carried from one stage into the next
    int jobs = 1;       // branches played at once
};

struct SearchResult {
    std::vector<int> line;  // every tap of the best line, from the first move
    MoveReport end;         // how that line ended
    long long branches = 0; // branches played
    std::string problem;    // the search could not run (a node failed); no line then
    bool prefixRefused = false;  // the failure was the given first taps
};

SearchResult SearchBestLine(GameTree& tree, const std::vector<int>& prefix,
                            const SearchOptions& options);

}  // namespace hexfront
