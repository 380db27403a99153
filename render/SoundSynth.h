// SoundSynth: every sound effect of the game, synthesised at start-up from a few oscillators,
// noise and envelopes, so no recording ships with the build. Each sound is a short mono clip of
// 16-bit samples. Noise comes from a generator of its own with a fixed seed per sound, so the
// game's random draws are never touched and every start sounds the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hexfront {

struct SoundClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;  // mono
};

// The names of the game's sounds, in a fixed order.
const std::vector<std::string>& GameSoundNames();

// The clip for one name; an unknown name gives an empty clip.
SoundClip SynthesizeSound(const std::string& name, int sampleRate = 22050);

// Makes one clip a slice at a time, so a page can spread the work over its frames; the clip is
// the same as SynthesizeSound's however the work is sliced.
class SoundMaker {
public:
    explicit SoundMaker(const std::string& name, int sampleRate = 22050);
    ~SoundMaker();
    SoundMaker(SoundMaker&&) noexcept;
    SoundMaker& operator=(SoundMaker&&) noexcept;

    // Renders at most about `samples` more samples; true once the clip is done.
    bool Make(std::size_t samples);
    // The finished clip (empty samples before Make returned true).
    SoundClip Take() { return std::move(clip_); }

private:
    struct Work;
    std::unique_ptr<Work> work_;  // owned; the voices being rendered, released when done
    SoundClip clip_;
};

}  // namespace hexfront
