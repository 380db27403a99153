// LinePlayer: taps a line of play into a headless game the way every simulated player does, so
// that a line found by one player (a search, a policy) replays to the same game in another.
//
// The rule it keeps: a position is tapped as soon as the game takes a tap; a tap the game does not
// take is tried again at its next move, a few hundred refusals in a row at most, after which the
// game is played to its end untouched. Every taken tap is kept as a decision.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"

namespace hexfront {

class LinePlayer {
public:
    enum class TapResult { Taken, Refused, GaveUp };

    explicit LinePlayer(const GameSetup& setup) : game_(setup) {}

    // Plays frames until the game takes a tap; the positions it takes, or none once it is over
    // (or, with untilStageEnd, once a stage has been won or lost). Asking again before a tap
    // gives the same positions and plays no frame.
    std::vector<int> NextMove(bool untilStageEnd = false) {
        return gaveUp_ ? std::vector<int>{} : game_.NextDecision(untilStageEnd);
    }

    // Taps position at the move that offered candidates (the latest NextMove).
    TapResult Tap(int position, std::vector<int> candidates);

    // Taps the positions in order, each at the next move the game takes it; stops early when the
    // game ends. False, with problem naming the move, when a position is not one the game offers.
    bool PlayChosen(std::span<const int> positions, std::string& problem);

    // Plays on to the result screen and sums the level up with the decisions taken; a long game
    // goes on from there (HeadlessGame::PlayOn) with a fresh list.
    GameOutcome Finish() {
        std::vector<Decision> taken;
        taken.swap(decisions_);
        return game_.Finish(std::move(taken));
    }

    HeadlessGame& game() { return game_; }
    const std::vector<Decision>& decisions() const { return decisions_; }
    // The game refused a tap too often; it is only played to its end from here.
    bool gaveUp() const { return gaveUp_; }

private:
    static constexpr int kMaxRefusals = 600;

    HeadlessGame game_;
    std::vector<Decision> decisions_;
    int refused_ = 0;
    bool gaveUp_ = false;
};

// "3, 4, 5": positions as a player reads them.
std::string JoinPositions(std::span<const int> positions);

}  // namespace hexfront
