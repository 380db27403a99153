// SoundMaker: makes one of the game's sounds a slice at a time, so a page can spread the work
// over its frames instead of stalling one of them; the clip comes out the same as
// SynthesizeSound's however the work is sliced. Its members live in SoundSynth.cpp, next to the
// sound recipes and voices they render.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "audio/SoundSynth.h"

namespace hexfront {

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
