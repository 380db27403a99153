#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/TraceRecorder.h"
#include "platform/Engine.h"
#include "platform/FrameClock.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {
namespace {

// A tap of a finger at a real time: on the tile at that position of the current stage, or, with
// none, on an empty part of the screen (the press that leaves the start screen).
struct TimedTap {
    double seconds;
    std::optional<int> tile;
};

struct Rate {
    const char* name;
    std::vector<double> gaps;  // between display frames, repeated in turn
};

struct Played {
    std::string traceSha256;
    std::int64_t frames = 0;
    int screen = -1;
};

// Level 1 played by a front end's frame clock at one display rate, with the same taps at the same
// times (each told to the clock at the first display frame after it, with its own time).
Played PlayLevelOne(const Rate& rate, const std::vector<TimedTap>& taps, double seconds) {
    HeadlessGame game(GameSetup{});
    FrameClock clock(game.engine(), [&game] { game.StepFrame(); });
    double now = 0.0;
    std::size_t gap = 0, next = 0;
    clock.Advance(now);
    while (now < seconds) {
        now += rate.gaps[gap++ % rate.gaps.size()];
        for (; next < taps.size() && taps[next].seconds <= now; ++next) {
            const TimedTap& tap = taps[next];
            const std::optional<Vec2> pixel = tap.tile ? game.TilePixel(*tap.tile) : Vec2{540.0f, 1880.0f};
            EXPECT_TRUE(pixel) << rate.name << ": tile " << *tap.tile << " is not on the screen";
            if (!pixel) continue;
            clock.PointerDown(*pixel, tap.seconds);
            clock.PointerUp(*pixel, tap.seconds + 0.09);
        }
        clock.Advance(now);
    }
    return {game.trace().CurrentDigest(), game.engine().frame(), game.scene().uiManager->CurrentFrameIndex()};
}

TEST(FrameRates, DisplaysAt144And60And30HzPlayTheSameTapsToTheSameGame) {
    // The taps of a winning line of level 1, each a while after the tiles have risen (and none
    // right on the end of a frame, where which frame takes it would depend on the display).
    const std::vector<TimedTap> taps{{0.055, std::nullopt}, {0.62, 1}, {2.853, 4}, {5.057, 9}, {7.261, 14}};
    const std::vector<Rate> rates{{"60 Hz", {1.0 / 60.0}},
                                  {"144 Hz", {1.0 / 144.0}},
                                  {"30 Hz", {1.0 / 30.0}},
                                  {"uneven", {0.004, 0.021, 0.013, 0.033, 0.0095, 0.017}}};
    const Played at60 = PlayLevelOne(rates[0], taps, 20.0);
    EXPECT_EQ(at60.screen, UIManager::kWonFrame) << "the taps win the level";
    for (const Rate& rate : rates) {
        const Played played = PlayLevelOne(rate, taps, 20.0);
        EXPECT_EQ(played.traceSha256, at60.traceSha256) << rate.name;
        EXPECT_NEAR(static_cast<double>(played.frames), static_cast<double>(at60.frames), 1.0) << rate.name;
    }
}

}  // namespace
}  // namespace hexfront
