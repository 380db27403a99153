#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FrameClock.h"
#include "platform/Input.h"

namespace hexfront {
namespace {

// A display clock: the real time of each display frame, in seconds.
struct Display {
    const char* name;
    std::vector<double> gaps;  // repeated in turn
};

const std::vector<Display> kDisplays{
    {"144 Hz", {1.0 / 144.0}},
    {"60 Hz", {1.0 / 60.0}},
    {"30 Hz", {1.0 / 30.0}},
    {"uneven", {0.004, 0.021, 0.013, 0.033, 0.0095}},
};

// An engine on a front end's clock: the frame each press reached.
struct ClockedEngine {
    Engine engine;
    FrameClock clock{engine, [this] { engine.StepFrame(); }};
    std::vector<std::int64_t> pressFrames;
    ClockedEngine() {
        engine.System<Input>().PointerPressed.Add(this, "press", [this] { pressFrames.push_back(engine.frame()); });
    }
};

// Runs a display to `seconds`, pressing at the given real times (each given to the clock at the
// first display frame after it, with its own time, as a browser's events come).
std::int64_t RunDisplay(ClockedEngine& e, const Display& display, double seconds, const std::vector<double>& presses,
                 int* mostFramesInATick = nullptr) {
    double now = 0.0;
    std::size_t gap = 0, press = 0;
    e.clock.Advance(now);
    while (now + display.gaps[gap % display.gaps.size()] <= seconds) {
        now += display.gaps[gap++ % display.gaps.size()];
        for (; press < presses.size() && presses[press] <= now; ++press) {
            e.clock.PointerDown({1.0f, 1.0f}, presses[press]);
            e.clock.PointerUp({1.0f, 1.0f}, presses[press] + 0.05);
        }
        const int frames = e.clock.Advance(now);
        if (mostFramesInATick) *mostFramesInATick = std::max(*mostFramesInATick, frames);
        // Never ahead of the time, never more than a frame behind it.
        const auto due = static_cast<std::int64_t>(std::floor(now * 60.0 + 1e-6));
        EXPECT_LE(e.engine.frame(), due) << display.name << " at " << now;
        EXPECT_GE(e.engine.frame(), due - 1) << display.name << " at " << now;
    }
    return e.engine.frame();
}

TEST(FrameClock, EveryDisplayRateRunsTheSameFramesAndPutsEachPressInTheFrameItsTimeFallsIn) {
    const std::vector<double> presses{0.51, 1.0049, 2.507, 3.3334, 7.77};
    std::vector<std::int64_t> expected;
    for (double t : presses) expected.push_back(static_cast<std::int64_t>(std::ceil(t * 60.0)));
    for (const Display& display : kDisplays) {
        ClockedEngine e;
        RunDisplay(e, display, 10.0, presses);
        e.clock.Advance(10.0);
        EXPECT_EQ(e.engine.frame(), 600) << display.name;
        EXPECT_EQ(e.pressFrames, expected) << display.name;
    }
}

TEST(FrameClock, AStalledDisplayStepsAFewFramesAtATimeAndDropsTheRest) {
    ClockedEngine e;
    e.clock.Advance(0.0);
    e.clock.Advance(1.0);  // behind by a second: a quarter second is owed, four frames go now
    EXPECT_EQ(e.engine.frame(), 4);
    // A press just after the stall reaches the frame after the one still owed, not one after the
    // dropped time.
    e.clock.PointerDown({1.0f, 1.0f}, 1.01);
    int most = 0;
    for (int tick = 1; tick <= 60; ++tick) most = std::max(most, e.clock.Advance(1.0 + tick / 60.0));
    EXPECT_EQ(e.pressFrames, (std::vector<std::int64_t>{6}));
    EXPECT_LE(most, 2);
    EXPECT_GE(e.engine.frame(), 64);
    EXPECT_LE(e.engine.frame(), 65);
}

TEST(FrameClock, TimeWhilePausedIsNeverOwedAndPressesThenAreNotTaken) {
    ClockedEngine e;
    for (int tick = 0; tick <= 20; ++tick) e.clock.Advance(tick / 60.0 + 1e-4);
    const std::int64_t before = e.engine.frame();
    EXPECT_EQ(before, 20);
    e.clock.SetPaused(true);
    e.clock.PointerDown({1.0f, 1.0f}, 2.0);
    EXPECT_EQ(e.clock.Advance(4.0), 0);
    e.clock.SetPaused(false);
    e.clock.Advance(30.0);  // the first display frame after the pause owes nothing
    EXPECT_EQ(e.engine.frame(), before);
    e.clock.Advance(30.5);
    EXPECT_EQ(e.engine.frame(), before + 4);  // as after any half-second gap: capped
    EXPECT_TRUE(e.pressFrames.empty());
}

}  // namespace
}  // namespace hexfront
