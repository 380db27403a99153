#include "app/player/Player.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace hexfront {

namespace {

// What claiming a kind does for the claiming crowd, higher is better.
int KindValue(SpecialHexagonStatusEnum kind) {
    switch (kind) {
        case SpecialHexagonStatusEnum::x3:
            return 6;
        case SpecialHexagonStatusEnum::x2:
            return 5;
        case SpecialHexagonStatusEnum::lejyoner:
            return 4;
        case SpecialHexagonStatusEnum::cucumber:
            return 3;
        case SpecialHexagonStatusEnum::none:
        case SpecialHexagonStatusEnum::portal:
            return 2;
        case SpecialHexagonStatusEnum::tnt:
            return 1;
        default:
            return 0;
    }
}

int Pick(HeadlessGame& game, const std::vector<int>& candidates, PlayerPolicy policy,
         Random& own) {
    switch (policy) {
        case PlayerPolicy::Last:
            return candidates.back();
        case PlayerPolicy::Random:
            return candidates[static_cast<std::size_t>(own.Range(0, static_cast<int>(candidates.size())))];
        case PlayerPolicy::Greedy:
        case PlayerPolicy::Best: {
            int best = candidates.front();
            for (int c : candidates)
                if (KindValue(game.KindAt(c)) > KindValue(game.KindAt(best))) best = c;
            return best;
        }
        case PlayerPolicy::First:
            break;
    }
    return candidates.front();
}

std::string JoinPositions(const std::vector<int>& positions) {
    std::string text;
    for (int p : positions) text += (text.empty() ? "" : ", ") + std::to_string(p);
    return text;
}

// The player's own generator: seeded from the game's seed but apart from the game's draws.
constexpr std::int64_t kPlayerSeedSalt = 0x5eed;

// One game on a fixed line of play, then the policy.
GameOutcome PlayLine(const GameSetup& setup, const std::vector<int>& choose, PlayerPolicy policy,
                     std::string& problem) {
    HeadlessGame game(setup);
    Random own(setup.seed ^ kPlayerSeedSalt);
    std::vector<Decision> decisions;
    std::size_t next = 0;
    // A tap the game did not take is tried again at its next move, a few times at most.
    int refused = 0;
    constexpr int kMaxRefusals = 600;
    while (true) {
        std::vector<int> candidates = game.NextDecision();
        if (candidates.empty()) break;
        int position;
        if (next < choose.size()) {
            position = choose[next];
            if (std::find(candidates.begin(), candidates.end(), position) == candidates.end()) {
                problem = "--choose: tile " + std::to_string(position) + " cannot be tapped at move " +
                          std::to_string(next + 1) + " (the raised tiles are " +
                          JoinPositions(candidates) + ")";
                return {};
            }
        } else {
            position = Pick(game, candidates, policy, own);
        }
        const int stage = game.CurrentStage();
        if (!game.Tap(position)) {
            if (++refused > kMaxRefusals) break;
            continue;
        }
        refused = 0;
        decisions.push_back({stage, std::move(candidates), position});
        ++next;
    }
    return game.Finish(std::move(decisions));
}

std::vector<int> Chosen(const GameOutcome& outcome, std::size_t count) {
    std::vector<int> line;
    for (std::size_t i = 0; i < count && i < outcome.decisions.size(); ++i)
        line.push_back(outcome.decisions[i].chosen);
    return line;
}

// Tries, at every move from the first free one on, each other raised tile followed by the
// greedy policy, and keeps the line that scores best so far.
GameOutcome SearchBest(const GameSetup& setup, const std::vector<int>& choose, std::string& problem) {
    GameSetup quiet = setup;
    quiet.trace = nullptr;
    quiet.dataDir.reset();
    GameOutcome incumbent = PlayLine(quiet, choose, PlayerPolicy::Greedy, problem);
    if (!problem.empty()) return incumbent;
    for (std::size_t move = choose.size(); move < incumbent.decisions.size(); ++move) {
        const Decision decision = incumbent.decisions[move];
        for (int candidate : decision.candidates) {
            if (candidate == decision.chosen) continue;
            std::vector<int> line = Chosen(incumbent, move);
            line.push_back(candidate);
            std::string ignored;
            GameOutcome tried = PlayLine(quiet, line, PlayerPolicy::Greedy, ignored);
            if (ignored.empty() && LineScore(tried) > LineScore(incumbent)) incumbent = std::move(tried);
        }
    }
    return incumbent;
}

}  // namespace

long long LineScore(const GameOutcome& outcome) {
    if (outcome.result == "won") return 1'000'000LL + outcome.blueAtEnd;
    return static_cast<long long>(outcome.stages.size()) * 1000LL + outcome.blueAtEnd;
}

GameOutcome PlayGame(const GameSetup& setup, const std::vector<int>& choose, PlayerPolicy policy,
                     std::string& problem) {
    if (policy != PlayerPolicy::Best) return PlayLine(setup, choose, policy, problem);
    GameOutcome best = SearchBest(setup, choose, problem);
    if (!problem.empty()) return best;
    // The found line played once more, with the trace and the data folder.
    return PlayLine(setup, Chosen(best, best.decisions.size()), PlayerPolicy::Greedy, problem);
}

nlohmann::ordered_json OutcomeJson(const GameOutcome& outcome) {
    using json = nlohmann::ordered_json;
    auto counts = [](const CrowdCounts& c) {
        return json{{"blue", c.blue}, {"red", c.red}, {"defenders", c.defenders}};
    };
    json stages = json::array();
    for (const StageRecord& s : outcome.stages) {
        json stage{{"index", s.index}, {"start", counts(s.start)}};
        if (s.end) stage["end"] = counts(*s.end);
        stages.push_back(std::move(stage));
    }
    json result = json::object();
    result["level"] = outcome.level;
    result["layout"] = outcome.layout;
    result["result"] = outcome.result;
    result["coins"] = outcome.coins;
    result["seconds"] = std::round(outcome.seconds * 1000.0) / 1000.0;
    result["frames"] = outcome.frames;
    result["trace_sha256"] = outcome.traceSha256;
    result["stages"] = std::move(stages);
    return result;
}

}  // namespace hexfront
