// GameTree: the games a best-line search looks at, one per line of play, each paused at a move
// of the player's (or ended) and able to branch into a copy that taps one more tile.
//
// A search asks for branches and collects their reports as they come; a node it no longer needs
// is released. Two kinds exist: ForkedGameTree keeps every node as a paused process and branches
// by forking it, so a branch costs only the play after its tap; ReplayedGameTree replays every
// line from the start in this process, for builds without fork and to check the forked one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hexfront {

// What a node tells the search once it has reached its next move, the end of its stage (won; a
// lost stage plays on to the end of the level) or the end of the level.
struct MoveReport {
    bool over = false;        // the level ended: won, lost or never finished
    bool stageWon = false;    // the stage has just been won; the node plays on when branched
    bool failed = false;      // the node could not be made (problem says why)
    int stage = 0;            // the current stage (the last one reached when over)
    int blue = 0;             // blue soldiers on the board now
    std::vector<int> candidates;  // the positions the player may tap (none when over)
    int greedyPick = -1;          // the one of them the greedy policy taps
    long long score = 0;          // LineScore of the whole game, when over
    std::string result;           // "won", "lost" or "unfinished", when over
    std::string problem;
};

class GameTree {
public:
    using Node = int;
    // The position a branch of a won stage is given: no tap, the game plays on to the next move.
    static constexpr int kPlayOn = -1;

    virtual ~GameTree() = default;

    // The game from its first move, after the given taps.
    virtual Node Root(const std::vector<int>& prefix) = 0;
    // A copy of a node that has reported a move, which taps position there; or a copy of a node
    // that has reported a won stage, which plays on (position kPlayOn).
    virtual Node Branch(Node parent, int position) = 0;
    // Waits for the next report of a node asked for and not collected yet (nodes may report in
    // any order).
    virtual std::pair<Node, MoveReport> Collect() = 0;
    // The node is not needed any more; its branches asked for so far are not affected.
    virtual void Release(Node node) = 0;
};

}  // namespace hexfront
