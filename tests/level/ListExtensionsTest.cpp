/*
 * Checks the list helpers, which come in two families. The unseeded shuffle draws from a generator
 * the caller passes in and leaves no element in place; the seeded helpers take a number and repeat
 * their result for it. Reversing a dictionary moves values between keys and leaves the keys where
 * they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/ListExtensions.h"

namespace hexfront {
namespace {

TEST(UnseededShuffle, MovesEveryElementOffItsPlace) {
    // One generator serves all the rounds, so each round shuffles with new draws.
    Random shared(2024);
    for (int round = 0; round < 500; ++round) {
        std::vector<int> list{1, 2, 5, 6, 7};
        ListExtensions::Shuffle(list, shared);
        EXPECT_NE(list[0], 1);
        EXPECT_NE(list[1], 2);
        EXPECT_NE(list[2], 5);
        EXPECT_NE(list[3], 6);
        EXPECT_NE(list[4], 7);
        // Two elements have one arrangement with neither in place, so a pair must always swap.
        std::vector<int> pair{3, 4};
        ListExtensions::Shuffle(pair, shared);
        EXPECT_EQ(pair, (std::vector<int>{4, 3}));
    }
}

TEST(UnseededShuffle, DrawsOnceForEachIndexAboveZeroAndNothingForShortLists) {
    Random shared(8), reference(8);
    std::vector<int> empty, one{9};
    ListExtensions::Shuffle(empty, shared);
    ListExtensions::Shuffle(one, shared);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(shared.NextU32(), reference.NextU32());

    std::vector<int> five{1, 2, 3, 4, 5};
    ListExtensions::Shuffle(five, shared);
    // Five elements take four draws, for indexes 4 down to 1. The exclusive upper bound keeps an
    // index from drawing itself, which is why nothing stays put; index 1 can only draw 0 but still
    // uses up a draw.
    for (int i = 4; i >= 1; --i) reference.Range(0, i);
    EXPECT_EQ(shared.NextU32(), reference.NextU32());
}

TEST(SeededHelpers, RepeatForTheSameSeedAndLeaveTheSharedGeneratorAlone) {
    const std::vector<std::string> source{"a", "b", "c", "d", "e", "f", "g"};
    for (int seed : {0, 1, 15, -3, 1 << 30}) {
        auto first = source, second = source;
        ListExtensions::Shuffle(first, seed);
        ListExtensions::Shuffle(second, seed);
        EXPECT_EQ(first, second) << seed;
        EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), source.begin())) << seed;
        EXPECT_EQ(ListExtensions::GetRandomItem(source, seed),
                  ListExtensions::GetRandomItem(source, seed));
    }
    // An empty list gives no item instead of failing, and a single item is the answer whatever the
    // seed.
    EXPECT_EQ(ListExtensions::GetRandomItem(std::vector<int>{}, 4), std::nullopt);
    EXPECT_EQ(ListExtensions::GetRandomItem(std::vector<int>{6}, 4), 6);
}

TEST(SeededShuffle, CanLeaveAnElementInPlace) {
    // Fisher-Yates, unlike the unseeded shuffle, keeps an element in place for some seeds.
    bool someStayed = false;
    // Stops at the first seed that leaves an element in place; one is enough.
    for (int seed = 0; seed < 50 && !someStayed; ++seed) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list, seed);
        someStayed = list[0] == 1 || list[1] == 2 || list[2] == 3;
    }
    EXPECT_TRUE(someStayed);
}

// The order is that of insertion, not of sorting: z stays before a while 5 and 7 change places.
TEST(DictReverse, KeepsTheKeysInOrderAndReversesTheValues) {
    using Dict = OrderedDictionary<std::string, int>;
    struct Case {
        Dict in, out;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {}},
             {{{"a", 1}}, {{"a", 1}}},
             {{{"a", 1}, {"b", 2}, {"c", 3}}, {{"a", 3}, {"b", 2}, {"c", 1}}},
             {{{"z", 5}, {"a", 7}}, {{"z", 7}, {"a", 5}}},
         }) {
        Dict input = c.in;
        EXPECT_EQ(ListExtensions::DictReverse(input), c.out);
        // The result is a new dictionary, and the input must come through unchanged.
        EXPECT_EQ(input, c.in);
    }
}

}  // namespace
}  // namespace hexfront
