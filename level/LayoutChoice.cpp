/*
 * Maps a level number to the layout it plays, by counting or by a seeded draw, and keeps the pair
 * in the integer store. The start path redraws or repairs what was stored, while the advance path
 * works from the pair in hand. Both use the same draw, so a drawn level gets the same layout by
 * either route.
 */
#include "level/LayoutChoice.h"

#include <limits>

namespace hexfront {

namespace {

bool IsLayout(int layout) { return layout >= 0 && layout < kLayoutCount; }

// The layout a counted level plays when the stored one is unusable.
int CountedLayout(int levelTextOfNumber) {
    if (levelTextOfNumber >= 1 && levelTextOfNumber <= kLastCountedLevel)
        return levelTextOfNumber - 1;
    return 0;
}

}  // namespace

int DrawLayout(int levelTextOfNumber, Random& shared) {
    // Seeding must come directly before the draw: another draw in between would change the layout
    // and the numbers that follow it.
    shared.Seed(levelTextOfNumber);
    return shared.Range(kFirstDrawnLayout, kDrawnLayoutsEnd);
}

LevelNumbers ChooseLevelNumbersAtStart(IntStore& store, Random& shared) {
    if (!store.HasKey(kLevelDataCountKey)) return {1, 0};  // first run
    LevelNumbers numbers;
    numbers.levelDataCount = store.GetInt(kLevelDataCountKey, 0);
    numbers.levelTextOfNumber = store.GetInt(kLevelTextOfNumberKey, 0);
    if (IsDrawnLevel(numbers.levelTextOfNumber)) {
        numbers.levelDataCount = DrawLayout(numbers.levelTextOfNumber, shared);
        store.SetInt(kLevelDataCountKey, numbers.levelDataCount);
    } else if (!IsLayout(numbers.levelDataCount)) {
        // Stored level 5 with layout 20 plays layout 4; the replacement is returned but not
        // written back.
        numbers.levelDataCount = CountedLayout(numbers.levelTextOfNumber);
    }
    return numbers;
}

LevelNumbers NextLevelNumbers(LevelNumbers current, Random& shared) {
    LevelNumbers next = current;
    // The level number never wraps round to negative, however long the game is played.
    if (next.levelTextOfNumber < std::numeric_limits<int>::max()) ++next.levelTextOfNumber;
    if (IsDrawnLevel(next.levelTextOfNumber)) {
        next.levelDataCount = DrawLayout(next.levelTextOfNumber, shared);
    } else {
        // Layout 12 still counts up to 13; from 13 or an invalid layout, the new level number
        // decides, so level 4 gets layout 3.
        bool counts = current.levelDataCount >= 0 && current.levelDataCount < kLayoutCount - 1;
        next.levelDataCount =
            counts ? current.levelDataCount + 1 : CountedLayout(next.levelTextOfNumber);
    }
    return next;
}

LevelNumbers AdvanceLevelNumbers(LevelNumbers current, IntStore& store, Random& shared) {
    LevelNumbers next = NextLevelNumbers(current, shared);
    store.SetInt(kLevelTextOfNumberKey, next.levelTextOfNumber);
    store.SetInt(kLevelDataCountKey, next.levelDataCount);
    return next;
}

}  // namespace hexfront
