#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "audio/SoundMaker.h"
#include "audio/SoundSynth.h"

namespace hexfront {
namespace {

TEST(SoundSynth, EverySoundOfTheGameIsAnAudibleClipOfItsOwn) {
    const std::set<std::string> expected{"BoomSFX",  "CastleDoorSFX", "ClickUISFX", "CoinAddSFX",
                                         "DefeatSFX", "SubstackSFX",  "StoneSideSFX", "SwordSFX",
                                         "VictorySFX", "X1SFX",        "X2SFX",      "X3SFX"};
    const auto& names = GameSoundNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);

    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& name : names) {
        SoundClip clip = SynthesizeSound(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(clip.name, name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LE(clip.samples.size(), static_cast<std::size_t>(clip.sampleRate) * 3);  // short effects
        int peak = 0;
        for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        distinct.insert(clip.samples);
    }
    EXPECT_EQ(distinct.size(), names.size());
}

TEST(SoundSynth, TheSameSoundComesOutTheSameOnEveryStartAndAnUnknownNameIsSilent) {
    EXPECT_EQ(SynthesizeSound("BoomSFX").samples, SynthesizeSound("BoomSFX").samples);
    EXPECT_TRUE(SynthesizeSound("NoSuchSFX").samples.empty());
}

TEST(SoundSynth, ASoundMadeInSlicesIsTheSameAsOneMadeAtOnce) {
    // Slices that end inside a voice, exactly on one, and a single sample at a time.
    for (std::size_t slice : {std::size_t{1}, std::size_t{97}, std::size_t{2205}, std::size_t{4096}}) {
        for (const std::string& name : GameSoundNames()) {
            SCOPED_TRACE(name + " in slices of " + std::to_string(slice));
            SoundMaker maker(name);
            int calls = 0;
            while (!maker.Make(slice)) ++calls;
            SoundClip sliced = maker.Take();
            EXPECT_EQ(sliced.samples, SynthesizeSound(name).samples);
            EXPECT_EQ(sliced.name, name);
            if (slice == 1) {
                EXPECT_GT(calls, 1000) << "the work was not sliced";
            }
        }
    }
}

}  // namespace
}  // namespace hexfront
