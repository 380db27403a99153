// GoldenTable: a committed table of fixed headless games, each with how it ends and the digest of
// its trace, so that any change to play shows as a changed line.
//
// One game a line: level, policy, seed and the tiles chosen first (or "-"), then the result,
// frames, coins, the blue, red and defender counts left and the trace digest; after '#' a note of
// what the game went through, written when the table is renewed. Other '#' lines are kept as
// they stand. The table as a whole must still cover what it is there to pin (every special tile
// kind, black tiles, fights with defenders, blasts, a won and a lost level, a fifth stage and a
// level from 15 on), so that renewing it after a layout change cannot quietly drop a case.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/SimOptions.h"

namespace hexfront::cli {

// How one game ends, as the table holds it.
struct GoldenEnd {
    std::string result;
    std::int64_t frames = 0;
    int coins = 0;
    CrowdCounts left;
    std::string traceSha256;
    friend bool operator==(const GoldenEnd&, const GoldenEnd&) = default;
};

struct GoldenGame {
    int lineNumber = 0;  // in the table's text, from 1
    int level = 1;
    PlayerPolicy policy = PlayerPolicy::First;
    std::int64_t seed = 0;
    std::vector<int> choose;
    GoldenEnd end;
    std::string note;  // after '#'
};

struct GoldenTable {
    // Each text line in order; a game line's game sits at the same index in games.
    std::vector<std::string> lines;
    std::vector<std::optional<GoldenGame>> games;
};

// Reads the table; on a bad line returns nothing and names the line and what is wrong.
std::optional<GoldenTable> ReadGoldenTable(const std::string& text, const std::string& fileName,
                                           std::string& problem);

// One game played as the table asks, and its end.
struct GoldenPlay {
    GoldenEnd end;
    std::set<std::string> features;  // the game's, with its result and "level 15 or later"

    std::string problem;  // the game could not be played as asked
};
GoldenPlay PlayGolden(const GoldenGame& game, const GameSetup& base);

// The table with these ends and notes in place of the old ones, columns aligned.
std::string RenewGoldenTable(const GoldenTable& table, const std::vector<GoldenPlay>& plays);

// What the table must cover, and what these plays leave out of it.
const std::vector<std::string>& RequiredGoldenFeatures();
std::vector<std::string> MissingGoldenFeatures(const std::vector<GoldenPlay>& plays);

// One line of words for a game's end: "won after 925 frames, 47 coins, left 47/0/0, trace 972c8b17".
std::string DescribeGoldenEnd(const GoldenEnd& end);

}  // namespace hexfront::cli
