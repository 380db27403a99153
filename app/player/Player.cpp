/*
 * Plays a level by a policy, by a fixed line of taps or by the best line a search finds, and turns
 * the outcome into JSON. PlayGame sends the Best policy to PlayBestLine, which searches a game
 * tree and then replays the found line through PlayLine; other policies go to PlayLine directly.
 * PlayLine taps the fixed positions first and hands the rest of the level to PlayLevelOut, which
 * asks for a move, picks and taps until no move is left.
 */
#include "app/player/Player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/player/BestLineSearch.h"
#include "app/player/ForkedGameTree.h"
#include "app/player/GameSweep.h"
#include "app/player/LinePlayer.h"
#include "app/player/ReplayedGameTree.h"
#include "platform/Random.h"

namespace hexfront {

namespace {

// What claiming a kind does for the claiming crowd, higher is better.
int KindValue(SpecialHexagonStatusEnum kind) {
    // Only the order of these values matters, since GreedyPick just compares them. A plain tile
    // ties with a portal, and a kind not listed ranks below tnt.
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
            // For three candidates the bounds passed are 0 and 3, so Range has to leave out its
            // upper bound for the index to stay inside the list.
            return candidates[static_cast<std::size_t>(own.Range(0, static_cast<int>(candidates.size())))];
        case PlayerPolicy::Greedy:
        case PlayerPolicy::Best:
            return GreedyPick(game, candidates);
        case PlayerPolicy::First:
            break;
    }
    return candidates.front();
}

// The player's own generator: seeded from the game's seed but apart from the game's draws.
constexpr std::int64_t kPlayerSeedSalt = 0x5eed;

// One game on a fixed line of play, then the policy.
GameOutcome PlayLine(const GameSetup& setup, const std::vector<int>& choose, PlayerPolicy policy,
                     std::string& problem) {
    LinePlayer player(setup);
    if (!player.PlayChosen(choose, problem)) {
        problem = "--choose: " + problem;
        // The outcome returned here is blank, with an empty result, so callers must look at
        // problem first.
        return {};
    }
    Random own = PlayerRandom(setup.seed);
    return PlayLevelOut(player, policy, own);
}

}  // namespace

// The same seed gives the same generator, so a random game can be repeated, while the xor keeps
// its seed different from the game's own.
Random PlayerRandom(std::int64_t seed) { return Random(seed ^ kPlayerSeedSalt); }

GameOutcome PlayLevelOut(LinePlayer& player, PlayerPolicy policy, Random& own) {
    while (true) {
        std::vector<int> candidates = player.NextMove();
        if (candidates.empty()) break;
        const int position = Pick(player.game(), candidates, policy, own);
        // A refused tap just loops: the next move brings a new candidate list, and the random
        // policy draws again.
        if (player.Tap(position, std::move(candidates)) == LinePlayer::TapResult::GaveUp) break;
    }
    return player.Finish();
}

int GreedyPick(const HeadlessGame& game, const std::vector<int>& candidates) {
    int best = candidates.front();
    // The strict comparison keeps the earliest of equal tiles: for kinds none, x2, x2 the second
    // candidate wins.
    for (int c : candidates)
        if (KindValue(game.KindAt(c)) > KindValue(game.KindAt(best))) best = c;
    return best;
}

long long LineScore(const GameOutcome& outcome) {
    // A win with 40 blue left scores 1,000,040; a loss that reached five stages with 40 blue
    // scores 5,040. So among losses, reaching a further stage is worth 1,000 blue soldiers.
    if (outcome.result == "won") return 1'000'000LL + outcome.blueAtEnd;
    return static_cast<long long>(outcome.stages.size()) * 1000LL + outcome.blueAtEnd;
}

BestPlay PlayBestLine(const GameSetup& setup, const std::vector<int>& choose, int jobs) {
    BestPlay best;
    SearchOptions options;
    // Zero or a negative number of jobs means one per hardware thread.
    options.jobs = jobs > 0 ? jobs : HardwareThreads();
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<GameTree> tree;
    if (ForkedGameTree::Available())
        tree = std::make_unique<ForkedGameTree>(setup);
    else
        tree = std::make_unique<ReplayedGameTree>(setup);
    const SearchResult found = SearchBestLine(*tree, choose, options);
    // The tree is torn down before the clock is read and before the replay, so searchSeconds
    // includes the teardown but not the replayed game.
    tree.reset();
    best.searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    best.branches = found.branches;
    if (!found.problem.empty()) {
        best.problem = (found.prefixRefused ? "--choose: " : "best line: ") + found.problem;
        return best;
    }
    // The found line played once more, with the trace and the data folder.
    best.outcome = PlayLine(setup, found.line, PlayerPolicy::Greedy, best.problem);
    return best;
}

GameOutcome PlayGame(const GameSetup& setup, const std::vector<int>& choose, PlayerPolicy policy,
                     std::string& problem) {
    if (policy != PlayerPolicy::Best) return PlayLine(setup, choose, policy, problem);
    BestPlay best = PlayBestLine(setup, choose);
    problem = best.problem;
    // The move is needed because a member of a local is not moved implicitly on return; without it
    // the stages and decisions would be copied.
    return std::move(best.outcome);
}

nlohmann::ordered_json OutcomeJson(const GameOutcome& outcome) {
    using json = nlohmann::ordered_json;
    auto counts = [](const CrowdCounts& c) {
        return json{{"blue", c.blue}, {"red", c.red}, {"defenders", c.defenders}};
    };
    json stages = json::array();
    for (const StageRecord& s : outcome.stages) {
        json stage{{"index", s.index}, {"start", counts(s.start)}};
        // The end key is left out for a stage whose end was never counted, so readers must allow
        // for its absence.
        if (s.end) stage["end"] = counts(*s.end);
        stages.push_back(std::move(stage));
    }
    json result = json::object();
    result["level"] = outcome.level;
    result["layout"] = outcome.layout;
    result["result"] = outcome.result;
    result["coins"] = outcome.coins;
    // Rounded to milliseconds: 12.34567 becomes 12346 and then 12.346.
    result["seconds"] = std::round(outcome.seconds * 1000.0) / 1000.0;
    result["frames"] = outcome.frames;
    result["trace_sha256"] = outcome.traceSha256;
    result["peak"] = json{{"blue", outcome.peakBlue}, {"red", outcome.peakRed}};
    result["stages"] = std::move(stages);
    return result;
}

}  // namespace hexfront
