// OpenAlAudio: the game's sound output on the desktop and in the browser (where emscripten maps
// OpenAL onto Web Audio). Every sound is synthesised at start-up (the page does it one sound a
// frame after its first picture, so the board shows sooner and no frame waits long); the clips go
// to the device when it opens (in the browser only after the first touch, as browsers allow sound
// only then). A small ring of sources lets sounds overlap. With no audio device, or
// before it opens, there is simply no sound.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "render/SoundMaker.h"
#include "render/SoundSynth.h"

namespace hexfront {

class OpenAlAudio : public AudioOutput {
public:
    OpenAlAudio() = default;
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // Makes every sound now (Open does it too when it has not been done).
    void Synthesize();
    // Makes about `samples` more samples of the sounds not yet made; false once all are made.
    bool SynthesizeSome(std::size_t samples);
    // Opens the default device and hands it the sounds; false (and silent) when there is no device.
    bool Open();
    bool IsOpen() const { return context_ != nullptr; }

    void Play(const Sound& sound) override;
    // Stops every sound now playing (the page went hidden).
    void StopAll();

private:
    void* device_ = nullptr;   // ALCdevice, owned
    void* context_ = nullptr;  // ALCcontext, owned
    std::vector<SoundClip> clips_;             // made at start-up, released once on the device
    std::size_t synthesized_ = 0;              // how many of the game's sounds are made
    std::optional<SoundMaker> making_;         // the sound being made, a slice at a time
    std::map<std::string, unsigned> buffers_;  // AL buffer names, owned
    std::vector<unsigned> sources_;            // AL source names, owned
    std::size_t nextSource_ = 0;
};

}  // namespace hexfront
