// The arena that scene objects and components live in: slots are aligned and apart, room given
// back is taken again first, chunks grow from small, and a chunk goes back with its last slot.
#include "platform/SlotArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hexfront {
namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(SlotArena, SlotsAreAlignedAndApart) {
    struct Case {
        std::size_t size, align;
    };
    for (const Case c : {Case{1, 1}, Case{24, 8}, Case{100, 4}, Case{192, 64}, Case{544, 8}, Case{5000, 16}}) {
        SlotArena arena(c.size, c.align);
        std::vector<std::uintptr_t> taken;
        for (int i = 0; i < 300; ++i) taken.push_back(Address(arena.Take()));
        for (std::uintptr_t p : taken) EXPECT_EQ(p % c.align, 0u) << c.size;
        std::sort(taken.begin(), taken.end());
        for (std::size_t i = 1; i < taken.size(); ++i) EXPECT_GE(taken[i] - taken[i - 1], c.size) << c.size;
        EXPECT_EQ(arena.Live(), 300u);
    }
}

TEST(SlotArena, AKindWithFewObjectsHoldsFewSlots) {
    // 64-byte slots, chunks of 1 KB growing to 8 KB: 16 slots, then 32, 64, 128, 128, ...
    SlotArena arena(64, 8);
    struct Case {
        std::size_t taken, chunks;
    };
    std::size_t live = 0;
    for (const Case c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{48, 2}, Case{49, 3}, Case{112, 3}, Case{113, 4}}) {
        while (live < c.taken) {
            arena.Take();
            ++live;
        }
        EXPECT_EQ(arena.Chunks(), c.chunks) << c.taken;
    }
}

TEST(SlotArena, GivenRoomIsTakenAgainFirstAndAnEmptiedChunkGoesBack) {
    SlotArena arena(64, 8);
    std::vector<void*> taken;
    for (int i = 0; i < 112; ++i) taken.push_back(arena.Take());  // chunks of 16, 32 and 64 slots
    ASSERT_EQ(arena.Chunks(), 3u);
    arena.Give(taken[20]);
    EXPECT_EQ(arena.Take(), taken[20]);
    // The second chunk's slots, in any order: it goes back to the heap with the last of them.
    for (int i = 47; i >= 16; --i) arena.Give(taken[static_cast<std::size_t>(i)]);
    EXPECT_EQ(arena.Chunks(), 2u);
    EXPECT_EQ(arena.Live(), 80u);
    // Its slots are not handed out again; the others' are.
    arena.Give(taken[0]);
    EXPECT_EQ(arena.Take(), taken[0]);
    for (int i = 0; i < 16; ++i) arena.Give(taken[static_cast<std::size_t>(i)]);
    for (int i = 48; i < 112; ++i) arena.Give(taken[static_cast<std::size_t>(i)]);
    EXPECT_EQ(arena.Live(), 0u);
    // Only the chunk new slots are cut from stays, ready to be cut again from its start.
    EXPECT_EQ(arena.Chunks(), 1u);
    EXPECT_EQ(arena.Take(), taken[48]);
}

}  // namespace
}  // namespace hexfront
