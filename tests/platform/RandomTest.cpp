#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/Random.h"

namespace hexfront {
namespace {

// These draws are part of the game: the layouts of levels from 15 on and every replayed game
// depend on them, so they must never change between builds or compilers.
TEST(Random, SameSeedGivesTheFixedDrawsOnEveryBuild) {
    struct Case {
        std::int64_t seed;
        std::vector<std::uint32_t> words;
        std::vector<int> layouts;  // Range(1, 13), the draw of the layout choice
    };
    for (const Case& c : std::vector<Case>{
             {0, {1774745655u, 1721023772u, 2742778566u, 1462576236u, 4106777442u}, {4, 9, 7, 1, 7, 1}},
             {1, {2415000151u, 2096301258u, 2916196839u, 904898705u, 2232858028u}, {8, 7, 4, 6, 5, 7}},
             {15, {3402655402u, 3325077480u, 2742903409u, 1100786077u, 414402751u}, {11, 1, 2, 2, 8, 9}},
             {-7, {561499884u, 1702363036u, 3203760036u, 2660791027u, 2326220952u}, {1, 5, 1, 8, 1, 10}},
         }) {
        Random words(c.seed);
        for (std::uint32_t w : c.words) EXPECT_EQ(words.NextU32(), w) << "seed " << c.seed;
        Random layouts(c.seed);
        for (int l : c.layouts) EXPECT_EQ(layouts.Range(1, 13), l) << "seed " << c.seed;
    }
    Random floats(0);
    EXPECT_FLOAT_EQ(floats.Range(0.0f, 1.0f), 0.41321519f);
    EXPECT_FLOAT_EQ(floats.Range(-2.0f, 3.0f), 0.0035355091f);
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random random(99);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(random.Range(0, 1000));
    random.Seed(99);
    for (int expected : first) EXPECT_EQ(random.Range(0, 1000), expected);
}

TEST(Random, DrawsStayWithinTheirBounds) {
    Random random(5);
    struct Bounds {
        int low, high;
    };
    for (Bounds b : {Bounds{0, 1}, Bounds{1, 13}, Bounds{-5, 5}, Bounds{-2147483647 - 1, 2147483647}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(b.low, b.high);
            ASSERT_GE(v, b.low);
            ASSERT_LT(v, b.high);
        }
    }
    // Every value of a small range turns up.
    std::vector<int> seen(12, 0);
    for (int i = 0; i < 2000; ++i) ++seen[static_cast<std::size_t>(random.Range(1, 13) - 1)];
    for (int n : seen) EXPECT_GT(n, 0);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 3), 9);
    for (int i = 0; i < 2000; ++i) {
        float f = random.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
}

TEST(Random, CosmeticDrawsNeverShiftTheGamesDraws) {
    Engine quiet(42), busy(42);
    for (int i = 0; i < 100; ++i) busy.cosmeticRandom().Range(0.0f, 1.0f);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(quiet.random().Range(0, 1000), busy.random().Range(0, 1000));
}

}  // namespace
}  // namespace hexfront
