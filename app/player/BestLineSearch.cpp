#include "app/player/BestLineSearch.h"

#include <algorithm>
#include <map>
#include <optional>

namespace hexfront {

namespace {

struct Line {
    GameTree::Node node = -1;
    std::vector<int> taps;
    MoveReport report;
    bool greedy = true;  // every tap so far was the greedy policy's
};

// Ended lines: the higher score first, then the line first in tile order.
bool EndsBetter(const Line& a, const Line& b) {
    if (a.report.score != b.report.score) return a.report.score > b.report.score;
    return a.taps < b.taps;
}

// Lines that reached the next stage: more blue soldiers first, then tile order.
bool CarriesMore(const Line& a, const Line& b) {
    if (a.report.blue != b.report.blue) return a.report.blue > b.report.blue;
    return a.taps < b.taps;
}

class Search {
public:
    Search(GameTree& tree, const SearchOptions& options) : tree_(tree), options_(options) {}

    SearchResult Run(const std::vector<int>& prefix) {
        SearchResult result;
        Line root{tree_.Root(prefix), prefix, {}, true};
        root.report = tree_.Collect().second;
        result.prefixRefused = root.report.failed;
        std::vector<Line> beam;
        Take(std::move(root), beam);
        while (!beam.empty() && problem_.empty()) beam = SearchStage(std::move(beam));
        for (Line& line : beam) tree_.Release(line.node);
        result.branches = branches_;
        if (!problem_.empty()) {
            result.problem = problem_;
        } else if (best_) {
            result.line = best_->taps;
            result.end = best_->report;
        }
        return result;
    }

private:
    struct Open {  // a node with branches still to ask for
        GameTree::Node node;
        std::vector<int> taps;
        std::vector<int> untried;  // the back is asked for next
        bool greedy;
        int greedyPick;
    };
    struct Waiting {  // a branch asked for
        std::vector<int> taps;
        bool greedy;
    };

    // A line that reported: ended (kept if best), failed (stops the search), or at a move or a
    // won stage (left in open).
    void Take(Line line, std::vector<Line>& open) {
        if (line.report.failed) {
            if (problem_.empty()) problem_ = line.report.problem;
            tree_.Release(line.node);
        } else if (line.report.over) {
            if (!best_ || EndsBetter(line, *best_)) best_ = line;
            tree_.Release(line.node);
        } else {
            open.push_back(std::move(line));
        }
    }

    // A line to branch: at a move, every raised tile; at a won stage, playing on.
    void Push(Line line) {
        std::vector<int> untried(line.report.candidates.rbegin(), line.report.candidates.rend());
        if (line.report.stageWon) untried = {GameTree::kPlayOn};
        open_.push_back({line.node, std::move(line.taps), std::move(untried), line.greedy,
                         line.report.greedyPick});
    }

    // From the lines that won the last stage (or the game's first move): every line through the
    // next stage; those that win it, the few that carry the most soldiers first, and the greedy
    // policy's line, so that the answer is never worse than greedy play.
    std::vector<Line> SearchStage(std::vector<Line> beam) {
        for (Line& line : beam) Push(std::move(line));
        std::vector<Line> won;
        std::optional<Line> greedyWon;
        std::map<GameTree::Node, Waiting> waiting;
        while ((!open_.empty() || !waiting.empty()) && problem_.empty()) {
            // Depth first: the newest open node is branched first, which keeps few nodes alive.
            while (!open_.empty() && static_cast<int>(waiting.size()) < std::max(1, options_.jobs)) {
                Open& open = open_.back();
                const int position = open.untried.back();
                open.untried.pop_back();
                std::vector<int> taps = open.taps;
                if (position != GameTree::kPlayOn) taps.push_back(position);
                const bool greedy =
                    open.greedy && (position == GameTree::kPlayOn || position == open.greedyPick);
                waiting[tree_.Branch(open.node, position)] = {std::move(taps), greedy};
                ++branches_;
                if (open.untried.empty()) {
                    tree_.Release(open.node);
                    open_.pop_back();
                }
            }
            if (waiting.empty()) break;
            auto [node, report] = tree_.Collect();
            auto found = waiting.find(node);
            if (found == waiting.end()) {
                problem_ = report.problem.empty() ? "a report from no branch" : report.problem;
                break;
            }
            std::vector<Line> reported;
            Take({node, std::move(found->second.taps), std::move(report), found->second.greedy},
                 reported);
            waiting.erase(found);
            for (Line& line : reported) {
                if (!line.report.stageWon)
                    Push(std::move(line));
                else if (line.greedy)
                    greedyWon = std::move(line);
                else
                    KeepWinner(std::move(line), won);
            }
        }
        if (greedyWon) won.push_back(std::move(*greedyWon));
        for (Open& open : open_) tree_.Release(open.node);
        open_.clear();
        for (auto& [node, unused] : waiting) tree_.Release(node);
        return won;
    }

    void KeepWinner(Line line, std::vector<Line>& won) {
        won.insert(std::upper_bound(won.begin(), won.end(), line, CarriesMore), std::move(line));
        while (static_cast<int>(won.size()) > std::max(1, options_.beamWidth)) {
            tree_.Release(won.back().node);
            won.pop_back();
        }
    }

    GameTree& tree_;
    SearchOptions options_;
    std::vector<Open> open_;
    std::optional<Line> best_;
    std::string problem_;
    long long branches_ = 0;
};

}  // namespace

SearchResult SearchBestLine(GameTree& tree, const std::vector<int>& prefix,
                            const SearchOptions& options) {
    return Search(tree, options).Run(prefix);
}

}  // namespace hexfront
