// ForkedGameTree: a GameTree whose nodes are paused game processes. A branch is a fork of its
// parent's process: the copy holds the whole game as it stood at the move (scene, pools,
// routines, tweens, generators), taps one tile and plays only up to its own next move, so a
// search never replays a line from the start and runs as many branches at once as it likes.
//
// Each node talks to the searcher over a socket of its own. To branch, the searcher makes a new
// socket pair and hands one end to the parent process with the position to tap; the parent
// forks, and the copy keeps that end. A node reports once (the move it reached, or the end of
// the level, after which it exits) and then waits for branch requests until its socket closes,
// which is also how a searcher that dies takes every node with it. The nodes descend from one
// root process that this tree forks and reaps; the root stays until every other node has gone
// and reaps the orphans among them (on Linux, as their subreaper), so no process lingers as a
// zombie and a finished tree has no process left.
//
// Only where the system has fork (not the WebAssembly build): Available() says so.
#pragma once

#include <sys/types.h>

#include <map>

#include "app/player/GameTree.h"
#include "app/player/HeadlessGame.h"

namespace hexfront {

class ForkedGameTree final : public GameTree {
public:
    static bool Available();

    explicit ForkedGameTree(GameSetup setup);
    ~ForkedGameTree() override;
    ForkedGameTree(const ForkedGameTree&) = delete;
    ForkedGameTree& operator=(const ForkedGameTree&) = delete;

    Node Root(const std::vector<int>& prefix) override;
    Node Branch(Node parent, int position) override;
    std::pair<Node, MoveReport> Collect() override;
    void Release(Node node) override;

private:
    struct Process {
        int channel = -1;  // owned: this end of the node's socket
        bool pending = false;
        std::string brokenBy;  // the node could not be asked for; reported at Collect
    };

    GameSetup setup_;
    std::map<Node, Process> nodes_;  // every node not released
    [[maybe_unused]] pid_t root_ = -1;  // the root process, reaped when the tree goes
    Node next_ = 0;
};

}  // namespace hexfront
