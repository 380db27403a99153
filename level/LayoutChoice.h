// LayoutChoice: which level text a level number plays, at game start and on every advance.
//
// Levels 1 to 14 play layouts 0 to 13 in order; from level 15 on the shared generator is re-seeded
// with the level number and one draw from 1 to 12 picks the layout, so a level always shows the
// same layout, and every later draw of that level continues from the seed. The functions work on
// the store and the shared generator they are given; the game controller calls them at its own
// steps and does its other stores in between.
#pragma once

#include "platform/IntStore.h"
#include "platform/Random.h"

namespace hexfront {

inline constexpr const char* kLevelTextOfNumberKey = "levelTextOfNumber";
inline constexpr const char* kLevelDataCountKey = "LevelDataCount";

inline constexpr int kLayoutCount = 14;          // LevelData_0 .. LevelData_13
inline constexpr int kLastCountedLevel = 14;     // above this, layouts are drawn
inline constexpr int kFirstDrawnLayout = 1;      // drawn layouts: 1 to 12
inline constexpr int kDrawnLayoutsEnd = 13;      // excluded

struct LevelNumbers {
    int levelTextOfNumber = 1;  // the level the player sees
    int levelDataCount = 0;     // the layout it plays

    bool operator==(const LevelNumbers&) const = default;
};

// True when the layout of this level number is drawn rather than counted.
constexpr bool IsDrawnLevel(int levelTextOfNumber) { return levelTextOfNumber > kLastCountedLevel; }

// Re-seeds the shared generator with the level number and draws its layout.
int DrawLayout(int levelTextOfNumber, Random& shared);

// Game start: reads the stored numbers (first run: level 1, layout 0). From level 15 on the
// layout is drawn again and stored under "LevelDataCount". A stored layout that names no level
// text would leave the game stuck on a missing text, so it is replaced by the counted one.
LevelNumbers ChooseLevelNumbersAtStart(IntStore& store, Random& shared);

// Advance, without storing: the next level number and its layout (drawn from level 15 on, which
// re-seeds the shared generator; otherwise the layout counts up by one).
LevelNumbers NextLevelNumbers(LevelNumbers current, Random& shared);

// Advance in the order of the level counters alone: store the new level number, choose the
// layout, store it. The game controller, which has further steps in between, uses
// NextLevelNumbers and stores itself.
LevelNumbers AdvanceLevelNumbers(LevelNumbers current, IntStore& store, Random& shared);

}  // namespace hexfront
