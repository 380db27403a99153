/*
 * Checks the synthesized sounds by name: the lists hold the expected names, each clip is audible,
 * short and unlike the others, the cues stay within the loudness of the game's own sounds, and
 * making a sound is repeatable. LoudnessOf supplies the two measures that the loudness test
 * compares. The slicing test drives a SoundMaker until it is done and holds its clip against the
 * one SynthesizeSound makes in a single call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "audio/SoundMaker.h"
#include "audio/SoundSynth.h"

namespace hexfront {
namespace {

const std::set<std::string> kGameSounds{"BoomSFX",    "CastleDoorSFX", "ClickUISFX", "CoinAddSFX",
                                        "DefeatSFX",  "SubstackSFX",   "StoneSideSFX", "SwordSFX",
                                        "VictorySFX", "X1SFX",         "X2SFX",      "X3SFX"};
const std::set<std::string> kCues{"TapSFX", "NotNowSFX", "HitSFX", "StageClearSFX", "ConfettiSFX"};

// How loud a clip gets: its highest sample, and the root mean square of its loudest 50 ms.
struct Loudness {
    int peak = 0;
    double loudestRms = 0.0;
};

// Slides a 50 ms window along the clip, adding the square of each new sample and taking off the
// one that leaves, so one pass is enough. At 44100 samples a second the window is 2205 samples. An
// empty clip gives zeros; the rate must be at least 20, or the window would hold no sample.
Loudness LoudnessOf(const SoundClip& clip) {
    Loudness l;
    const std::size_t window = static_cast<std::size_t>(clip.sampleRate / 20);
    double sum = 0.0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double v = clip.samples[i];
        l.peak = std::max(l.peak, std::abs(static_cast<int>(clip.samples[i])));
        sum += v * v;
        if (i >= window) sum -= static_cast<double>(clip.samples[i - window]) * clip.samples[i - window];
        // Until the window has filled, the mean runs over the samples so far, so the first sample
        // alone counts as a whole window.
        const std::size_t n = std::min(i + 1, window);
        l.loudestRms = std::max(l.loudestRms, std::sqrt(std::max(sum, 0.0) / static_cast<double>(n)));
    }
    return l;
}

TEST(SoundSynth, EverySoundOfTheGameIsAnAudibleClipOfItsOwn) {
    std::set<std::string> expected = kGameSounds;
    expected.insert(kCues.begin(), kCues.end());
    const auto& names = GameSoundNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    const auto& cues = CueSoundNames();
    EXPECT_EQ(std::set<std::string>(cues.begin(), cues.end()), kCues);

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
    // A set drops repeats, so a name listed twice passes the comparison above but shows here: its
    // clip counts once in distinct and twice in names.
    EXPECT_EQ(distinct.size(), names.size());
}

TEST(SoundSynth, NoCueIsLouderThanTheLoudestOfTheGamesOwnSounds) {
    Loudness loudest;
    for (const std::string& name : kGameSounds) {
        const Loudness l = LoudnessOf(SynthesizeSound(name));
        // The two maxima may come from different sounds, so each measure has its own ceiling.
        loudest.peak = std::max(loudest.peak, l.peak);
        loudest.loudestRms = std::max(loudest.loudestRms, l.loudestRms);
    }
    for (const std::string& name : kCues) {
        SCOPED_TRACE(name);
        const Loudness l = LoudnessOf(SynthesizeSound(name));
        EXPECT_LE(l.peak, loudest.peak);
        EXPECT_LE(l.loudestRms, loudest.loudestRms);
    }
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
            // Make returns true once the sound is complete, so calls counts the slices that left
            // work over; Take follows the finished one.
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
