/*
 * Plays levels back to back in one engine and samples what they cost. PlayLong lets PlayLevelOut
 * finish a level with random taps, tallies the result, goes on from the result screen and, when a
 * report is due, measures time and frames since the previous one. One player and one random
 * generator serve the whole session, so a level's taps depend on the draws made before it.
 */
#include "app/player/LongPlay.h"

#include <algorithm>
#include <chrono>

#include "app/player/LinePlayer.h"
#include "app/player/Player.h"
#include "app/player/ResidentMemory.h"
#include "crowd/CharacterController.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"

namespace hexfront {

namespace {

std::string WhyNotEnded(const GameOutcome& outcome) {
    if (outcome.result == "unbuilt") return "cannot be built: " + outcome.problem;
    return "did not end: no result screen after " + std::to_string(static_cast<int>(HeadlessGame::kMaxSeconds)) +
           " s, or no tap taken for " + std::to_string(static_cast<int>(HeadlessGame::kMaxStallSeconds)) + " s";
}

// A span without frames gives 0 instead of a division by zero; 50 ms over 20 frames gives 2.5.
double MillisecondsPerFrame(std::chrono::steady_clock::duration spent, std::int64_t frames) {
    if (frames <= 0) return 0.0;
    return std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(frames);
}

}  // namespace

LongPlayResult PlayLong(const GameSetup& setup, int levels, int reportEvery,
                        const std::function<void(const LongPlayReport&)>& onReport) {
    LongPlayResult result;
    LinePlayer player(setup);
    HeadlessGame& game = player.game();
    Random own = PlayerRandom(setup.seed);
    // Bound once and read at every report, so the controller must outlive the level changes.
    const CharacterController& crowd = *game.scene().characterController;
    LongPlayReport report;
    auto since = std::chrono::steady_clock::now();
    std::int64_t sinceFrame = game.engine().frame();
    for (int played = 0; played < levels; ++played) {
        const GameOutcome outcome = PlayLevelOut(player, PlayerPolicy::Random, own);
        // Counted before the result is checked: a level that does not end is in levelsPlayed but
        // in neither won nor lost.
        ++result.levelsPlayed;
        if (outcome.result != "won" && outcome.result != "lost") {
            result.problem = "level " + std::to_string(outcome.level) + " (layout " +
                             std::to_string(outcome.layout) + ", level " + std::to_string(played + 1) +
                             " of the session) " + WhyNotEnded(outcome);
            break;
        }
        (outcome.result == "won" ? result.won : result.lost) += 1;
        report.largestCrowd = std::max(report.largestCrowd, outcome.blueAtEnd);
        const bool last = played + 1 == levels;
        // After the last level the game stays on its result screen, so the final report counts the
        // objects of the finished level.
        if (!last) {
            game.PlayOn();
            game.StepFrame();  // the next level's first frame, where a swollen pool is freed
        }
        // With 7 levels and reportEvery 3, reports follow levels 3, 6 and 7. reportEvery must not
        // be zero, as it is the divisor.
        if ((played + 1) % reportEvery != 0 && !last) continue;
        const auto now = std::chrono::steady_clock::now();
        report.levelsPlayed = result.levelsPlayed;
        report.levelNumber = outcome.level;
        report.won = result.won;
        report.lost = result.lost;
        report.msPerFrame = MillisecondsPerFrame(now - since, game.engine().frame() - sinceFrame);
        report.residentBytes = ResidentBytes();
        report.objects = game.engine().objects().size();
        report.soldiersMade = crowd.MadeCharacters();
        report.soldiersReleased = crowd.ReleasedCharacters();
        result.reports.push_back(report);
        if (onReport) onReport(report);
        // Only the crowd peak, the clock and the frame mark start over here; won and lost run on
        // through the session.
        report.largestCrowd = 0;
        since = now;
        sinceFrame = game.engine().frame();
    }
    return result;
}

}  // namespace hexfront
