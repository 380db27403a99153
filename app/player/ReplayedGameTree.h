// ReplayedGameTree: a GameTree that keeps each node as its line of play and replays the line
// from the first frame whenever the node reports. Slow (a branch costs the whole game up to its
// tap), but it needs nothing of the system, and it is the reference the forked tree must match.
#pragma once

#include <deque>
#include <map>

#include "app/player/GameTree.h"
#include "app/player/HeadlessGame.h"

namespace hexfront {

class LinePlayer;

// The report of a game played on to its next move, the end of its stage when it is won, or the
// end of the level (which is then summed up).
MoveReport ReportNextMove(LinePlayer& player);

class ReplayedGameTree final : public GameTree {
public:
    explicit ReplayedGameTree(GameSetup setup);

    Node Root(const std::vector<int>& prefix) override;
    Node Branch(Node parent, int position) override;
    std::pair<Node, MoveReport> Collect() override;
    void Release(Node node) override;

private:
    GameSetup setup_;
    struct Line {
        std::vector<int> taps;
        int playOns = 0;  // won stages played on from after the last tap
    };

    std::map<Node, Line> lines_;  // every node not released
    std::deque<Node> pending_;                // asked for, in order, not collected yet
    Node next_ = 0;
};

}  // namespace hexfront
