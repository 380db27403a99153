/*
 * Checks the synthesized game sounds from two sides: each listed name must give a short, audible
 * clip unlike the others, and a name must give the same samples again, or none if it is unknown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "render/SoundSynth.h"

namespace hexfront {
namespace {

TEST(SoundSynth, EverySoundOfTheGameIsAnAudibleClipOfItsOwn) {
    const std::set<std::string> expected{"BoomSFX",  "CastleDoorSFX", "ClickUISFX", "CoinAddSFX",
                                         "DefeatSFX", "SubstackSFX",  "StoneSideSFX", "SwordSFX",
                                         "VictorySFX", "X1SFX",        "X2SFX",      "X3SFX"};
    const auto& names = GameSoundNames();
    // Sets ignore order and repeats, so a name listed twice passes here and shows only in the
    // count at the end.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);

    // Equal sample vectors collapse into one entry, so two names sharing a sound leave this set
    // smaller than the list.
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& name : names) {
        SoundClip clip = SynthesizeSound(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(clip.name, name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LE(clip.samples.size(), static_cast<std::size_t>(clip.sampleRate) * 3);  // short effects
        int peak = 0;
        // Widened to int because std::max needs two arguments of one type, and the lowest 16-bit
        // sample, -32768, has no positive 16-bit counterpart.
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

}  // namespace
}  // namespace hexfront
