// OpenAlAudio: the game's sound output on the desktop and in the browser (where emscripten maps
// OpenAL onto Web Audio). Every sound is synthesised into a buffer when the output opens; a small
// ring of sources lets sounds overlap. With no audio device there is simply no sound.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace hexfront {

class OpenAlAudio : public AudioOutput {
public:
    OpenAlAudio() = default;
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // Opens the default device and makes the sounds; false (and silent) when there is no device.
    bool Open();
    bool IsOpen() const { return context_ != nullptr; }

    void Play(const Sound& sound) override;
    // Stops every sound now playing (the page went hidden).
    void StopAll();

private:
    void* device_ = nullptr;   // ALCdevice, owned
    void* context_ = nullptr;  // ALCcontext, owned
    std::map<std::string, unsigned> buffers_;  // AL buffer names, owned
    std::vector<unsigned> sources_;            // AL source names, owned
    std::size_t nextSource_ = 0;
};

}  // namespace hexfront
