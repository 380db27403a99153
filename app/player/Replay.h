// Replay: what it takes to play a game again, frame for frame, on any build and any window.
//
// A level's play depends on more than its own taps: the soldiers in the pool, the stage objects
// kept from earlier levels and the order they were made in all come from the levels played
// before it in the same run. So a replay holds the whole run since the game started: the seed,
// the stored integers it started from, and every press of the pointer, tile click and button
// fired, each with its frame, as the input decided them (no pixels, so the window's size and
// shape do not matter). It names the level being played (level and layout numbers, the frame it
// was made in and the random state at that moment, which the replay checks on its way), the
// digest of the level texts it was played on, and how far the game had come when the replay was
// taken (frame, result, counts, coins, the level's trace digest), which playing it must reach.
//
// The text is JSON, read as untrusted input (a player pastes it into a bug report): its size,
// every member's type and range and the order of the frames are checked, and a fault is named.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "platform/Random.h"

namespace hexfront {

class TextResources;

struct ReplayInput {
    enum class Kind { Press, Tile, Button };
    Kind kind = Kind::Press;
    std::int64_t frame = 0;
    int stage = 0;       // Tile
    int position = 0;    // Tile: as TilePlace
    std::string button;  // Button: the path of its objects
    friend bool operator==(const ReplayInput&, const ReplayInput&) = default;

    static ReplayInput Pressed(std::int64_t frame) { return {Kind::Press, frame, 0, 0, {}}; }
    static ReplayInput Clicked(std::int64_t frame, int stage, int position) {
        return {Kind::Tile, frame, stage, position, {}};
    }
    static ReplayInput Fired(std::int64_t frame, std::string path) {
        return {Kind::Button, frame, 0, 0, std::move(path)};
    }
};

struct ReplayLevel {
    int level = 0;
    int layout = 0;
    std::int64_t createdFrame = 0;
    Random::State random;
    friend bool operator==(const ReplayLevel&, const ReplayLevel&) = default;
};

// How far the game had come: what the page or window showed when the replay was taken.
struct ReplayEnd {
    std::int64_t frame = 0;
    std::string result;  // "won", "lost" or "playing"
    CrowdCounts left;
    int coins = 0;
    std::string traceSha256;
    friend bool operator==(const ReplayEnd&, const ReplayEnd&) = default;
};

struct Replay {
    static constexpr int kFormat = 1;
    // Bounds of what a reader takes (and a recorder keeps): about a day of play.
    static constexpr std::size_t kMaxTextBytes = 32u << 20;
    static constexpr std::size_t kMaxInputs = 400'000;
    static constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 24;
    static constexpr std::size_t kMaxButtonPath = 256;

    std::string levelTextsSha256;
    std::int64_t seed = 0;
    std::vector<std::pair<std::string, int>> store;  // the stored integers the run began with
    ReplayLevel level;
    std::vector<ReplayInput> inputs;  // in order of frame
    // False when the run went on past the bound of inputs kept: it cannot be played again.
    bool complete = true;
    std::optional<ReplayEnd> end;
    friend bool operator==(const Replay&, const Replay&) = default;
};

std::string ReplayToJson(const Replay& replay);
inline void PrintTo(const Replay& replay, std::ostream* os) { *os << ReplayToJson(replay); }
// On a fault returns nothing and says what is wrong and where.
std::optional<Replay> ReadReplay(const std::string& text, std::string& problem);

// The SHA-256 of the shipped level texts (every layout, in order), as the game loads them.
std::string LevelTextsDigest(const TextResources& resources);

// The keys of the stored integers a replay keeps.
const std::vector<std::string>& ReplayStoreKeys();

}  // namespace hexfront
