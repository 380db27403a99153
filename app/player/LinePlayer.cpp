/*
 * Feeds taps to a headless game and keeps the ones it took. PlayChosen alternates NextMove and
 * Tap; once Tap gives up, NextMove offers nothing more, which ends the loop.
 */
#include "app/player/LinePlayer.h"

#include <algorithm>

namespace hexfront {

LinePlayer::TapResult LinePlayer::Tap(int position, std::vector<int> candidates) {
    // Read before the tap, which plays a frame and may change the current stage.
    const int stage = game_.CurrentStage();
    if (!game_.Tap(position)) {
        // Counts refusals in a row: the 600th still returns Refused, the 601st gives up for good.
        if (++refused_ > kMaxRefusals) {
            gaveUp_ = true;
            return TapResult::GaveUp;
        }
        return TapResult::Refused;
    }
    refused_ = 0;
    decisions_.push_back({stage, std::move(candidates), position});
    return TapResult::Taken;
}

bool LinePlayer::PlayChosen(std::span<const int> positions, std::string& problem) {
    std::size_t next = 0;
    while (next < positions.size()) {
        std::vector<int> candidates = NextMove();
        if (candidates.empty()) return true;
        const int position = positions[next];
        if (std::find(candidates.begin(), candidates.end(), position) == candidates.end()) {
            problem = "tile " + std::to_string(position) + " cannot be tapped at move " +
                      std::to_string(decisions_.size() + 1) + " (the raised tiles are " +
                      JoinPositions(candidates) + ")";
            return false;
        }
        // After a refusal the same position is checked against a fresh list, as this one has been
        // moved away.
        if (Tap(position, std::move(candidates)) == TapResult::Taken) ++next;
    }
    return true;
}

std::string JoinPositions(std::span<const int> positions) {
    std::string text;
    for (int p : positions) text += (text.empty() ? "" : ", ") + std::to_string(p);
    return text;
}

}  // namespace hexfront
