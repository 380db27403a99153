// SoundSynth: every sound effect of the game, synthesised at start-up from a few oscillators,
// noise and envelopes, so no recording ships with the build. Each sound is a short mono clip of
// 16-bit samples. Noise comes from a generator of its own with a fixed seed per sound, so the
// game's random draws are never touched and every start sounds the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexfront {

struct SoundClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;  // mono
};

// The names of every sound made at start-up, in a fixed order: the game's own, then the
// feedback's cues.
const std::vector<std::string>& GameSoundNames();
// The feedback's cues among them (a tap, a refused tap, a hit, a stage cleared, confetti).
const std::vector<std::string>& CueSoundNames();

// The clip for one name; an unknown name gives an empty clip.
SoundClip SynthesizeSound(const std::string& name, int sampleRate = 22050);

}  // namespace hexfront
