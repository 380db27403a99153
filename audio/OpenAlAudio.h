// OpenAlAudio: the game's sound output on the desktop and in the browser (where emscripten maps
// OpenAL onto Web Audio). Every sound is synthesised at start-up; a small ring of sources lets
// sounds overlap, and the feedback's cues have a ring of their own, so a busy battle's hits never
// cut a game sound short. With no audio device, or before a sound reaches it, there is simply no
// sound.
//
// The desktop opens the device with every sound at once (Open). A page spreads the work over its
// frames instead, so no frame and no touch waits long: it makes a slice of sound a frame
// (SynthesizeSome), opens the device early (OpenDevice; the browser keeps it suspended until the
// player's first touch) and hands it one finished clip a frame (UploadSome); the first touch only
// resumes it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundMaker.h"
#include "audio/SoundSynth.h"
#include "platform/Services.h"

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
    // Makes every sound, opens the default device and hands it the sounds; false (and silent)
    // when there is no device.
    bool Open();
    // Opens the default device with no sound on it yet; false (and silent) when there is none.
    bool OpenDevice();
    // Hands the open device the next sound already made; false when there was none to hand.
    bool UploadSome();
    bool IsOpen() const { return context_ != nullptr; }
    // Sounds on the device so far.
    std::size_t Uploaded() const { return buffers_.size(); }

    void Play(const Sound& sound) override;
    void PlayCue(const Sound& sound, float pitch, float gain) override;
    // Stops every sound now playing (the page went hidden).
    void StopAll();

private:
    // The ring's next source, stopped and holding the sound; 0 (no source) when there is no
    // device or no such sound.
    unsigned NextSourceWith(std::vector<unsigned>& ring, std::size_t& next, const Sound& sound);

    void* device_ = nullptr;   // ALCdevice, owned
    void* context_ = nullptr;  // ALCcontext, owned
    std::vector<SoundClip> clips_;             // made at start-up, released once on the device
    std::size_t uploaded_ = 0;                 // clips_ before this are on the device (and emptied)
    bool deviceTried_ = false;
    std::size_t synthesized_ = 0;              // how many of the game's sounds are made
    std::optional<SoundMaker> making_;         // the sound being made, a slice at a time
    std::map<std::string, unsigned> buffers_;  // AL buffer names, owned
    std::vector<unsigned> sources_;            // AL source names, owned
    std::size_t nextSource_ = 0;
    std::vector<unsigned> cueSources_;         // AL source names for the cues, owned
    std::size_t nextCueSource_ = 0;
};

}  // namespace hexfront
