/*
 * Grows a search tree over one game by storing, for a node, just the taps and play-ons that lead
 * to it. Root and Branch record a line and queue its node; the game itself runs in Collect, which
 * takes the oldest queued node, replays its line in a fresh LinePlayer and reports the move that
 * follows. A node must therefore stay unreleased until it is collected.
 */
#include "app/player/ReplayedGameTree.h"

#include "app/player/LinePlayer.h"
#include "app/player/Player.h"

namespace hexfront {

MoveReport ReportNextMove(LinePlayer& player) {
    MoveReport report;
    HeadlessGame& game = player.game();
    report.candidates = player.NextMove(true);
    // Without candidates in a lost game, a second call without the flag plays on, so that the loss
    // is not taken below for a won stage.
    if (report.candidates.empty() && !game.Over() && game.Lost()) report.candidates = player.NextMove();
    if (!report.candidates.empty() || (!game.Over() && !player.gaveUp())) {
        report.stageWon = report.candidates.empty();
        if (!report.stageWon) report.greedyPick = GreedyPick(game, report.candidates);
        report.stage = game.CurrentStage();
        report.blue = game.Counts().blue;
        return report;
    }
    const GameOutcome outcome = player.Finish();
    report.over = true;
    report.stage = outcome.stages.empty() ? 0 : outcome.stages.back().index;
    report.blue = outcome.blueAtEnd;
    report.score = LineScore(outcome);
    report.result = outcome.result;
    if (!outcome.problem.empty()) {
        report.failed = true;
        report.problem = outcome.problem;
    }
    return report;
}

ReplayedGameTree::ReplayedGameTree(GameSetup setup) : setup_(std::move(setup)) {
    setup_.trace = nullptr;
    setup_.dataDir.reset();
}

GameTree::Node ReplayedGameTree::Root(const std::vector<int>& prefix) {
    const Node node = next_++;
    lines_[node] = {prefix, 0};
    pending_.push_back(node);
    return node;
}

GameTree::Node ReplayedGameTree::Branch(Node parent, int position) {
    const Node node = next_++;
    Line line = lines_.at(parent);
    if (position == kPlayOn) {
        ++line.playOns;
    } else {
        line.taps.push_back(position);
        // The new tap lies past the stages already played on from, so their count starts again at
        // zero.
        line.playOns = 0;
    }
    lines_[node] = std::move(line);
    pending_.push_back(node);
    return node;
}

std::pair<GameTree::Node, MoveReport> ReplayedGameTree::Collect() {
    const Node node = pending_.front();
    pending_.pop_front();
    LinePlayer player(setup_);
    MoveReport report;
    const Line& line = lines_.at(node);
    if (!player.PlayChosen(line.taps, report.problem)) {
        report.failed = true;
        return {node, report};
    }
    for (int i = 0; i < line.playOns; ++i) ReportNextMove(player);
    return {node, ReportNextMove(player)};
}

void ReplayedGameTree::Release(Node node) { lines_.erase(node); }

}  // namespace hexfront
