/*
 * Checks which layout goes with a level number, both when the game starts from stored numbers and
 * when it moves on a level. Levels 1 to 14 use the layout one below their number; from 15 on the
 * layout is drawn from a generator seeded with the level number. A second generator with the same
 * seed shows whether the shared one was touched, by comparing their next values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/LayoutChoice.h"
#include "platform/IntStore.h"
#include "platform/Random.h"

namespace hexfront {
namespace {

// With nothing stored, the choice must not write either: the store stays empty.
TEST(LayoutChoiceAtStart, FirstRunPlaysLevelOneOnLayoutZeroWithoutADraw) {
    MemoryIntStore store;
    Random shared(777), untouched(777);
    EXPECT_EQ(ChooseLevelNumbersAtStart(store, shared), (LevelNumbers{1, 0}));
    EXPECT_EQ(shared.NextU32(), untouched.NextU32());
    EXPECT_TRUE(store.values().empty());
}

TEST(LayoutChoiceAtStart, ReadsTheStoredNumbers) {
    struct Case {
        int storedLevel;  // 0: key absent
        int storedLayout;
        LevelNumbers expected;
        bool drawn;
    };
    Random reference(15);
    // The upper bound is exclusive, so layouts 1 to 12 can come out.
    int layoutOf15 = reference.Range(1, 13);
    for (const Case& c : std::vector<Case>{
             {9, 8, {9, 8}, false},    // a restart at level 9 loads layout 8 without any draw
             {14, 13, {14, 13}, false},
             {0, 4, {0, 4}, false},    // no level number stored: level 0, as stored
             {15, 3, {15, layoutOf15}, true},  // drawn again from the seed 15, and stored
             {9, 99, {9, 8}, false},   // a layout with no text would get stuck; counted instead
         }) {
        MemoryIntStore store;
        if (c.storedLevel != 0) store.SetInt(kLevelTextOfNumberKey, c.storedLevel);
        store.SetInt(kLevelDataCountKey, c.storedLayout);
        Random shared(1), untouched(1);
        EXPECT_EQ(ChooseLevelNumbersAtStart(store, shared), c.expected) << c.storedLevel;
        // Only a drawn layout is written back. For the stored pair 9 and 99 the game plays layout
        // 8, yet the store still holds 99.
        EXPECT_EQ(store.GetInt(kLevelDataCountKey), c.drawn ? c.expected.levelDataCount : c.storedLayout);
        if (!c.drawn) {
            EXPECT_EQ(shared.NextU32(), untouched.NextU32()) << c.storedLevel;
        }
    }
}

TEST(LayoutChoiceOnAdvance, CountsUpToFourteenThenDrawsFromTheLevelNumber) {
    MemoryIntStore store;
    Random shared(0);
    LevelNumbers numbers{1, 0};
    for (int level = 2; level <= 14; ++level) {
        numbers = AdvanceLevelNumbers(numbers, store, shared);
        EXPECT_EQ(numbers, (LevelNumbers{level, level - 1}));
    }
    // Each step seeds the shared generator anew, so the extra value taken from it in this loop
    // does not alter the next level's draw.
    for (int level = 15; level <= 60; ++level) {
        numbers = AdvanceLevelNumbers(numbers, store, shared);
        Random seeded(level);
        EXPECT_EQ(numbers, (LevelNumbers{level, seeded.Range(1, 13)}));
        EXPECT_GE(numbers.levelDataCount, 1);
        EXPECT_LE(numbers.levelDataCount, 12);
        // The shared generator continues from the seed just set.
        EXPECT_EQ(shared.NextU32(), seeded.NextU32());
        EXPECT_EQ(store.GetInt(kLevelTextOfNumberKey), level);
        EXPECT_EQ(store.GetInt(kLevelDataCountKey), numbers.levelDataCount);
    }
}

TEST(LayoutChoiceOnAdvance, LevelFifteenShowsTheSameLayoutAfterARestartOfTheGame) {
    MemoryIntStore store;
    Random shared(3);
    LevelNumbers reached = AdvanceLevelNumbers({14, 13}, store, shared);
    // Seeded differently from the first generator, so equal results can only come from the level
    // number and the store.
    Random afterRestart(99);
    EXPECT_EQ(ChooseLevelNumbersAtStart(store, afterRestart), reached);
    EXPECT_EQ(reached.levelDataCount, 11);  // the first draw after seeding with 15
}

}  // namespace
}  // namespace hexfront
