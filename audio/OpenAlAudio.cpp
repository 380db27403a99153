/*
 * Sounds pass through three stages: SynthesizeSome renders them into clips_, UploadSome moves each
 * clip into an OpenAL buffer filed by name, and Play or PlayCue attaches that buffer to a source
 * from a ring. Uploading and playing need the context that OpenDevice creates, while synthesis
 * does not, so clips can be made before or after the device opens. A sound asked for before its
 * buffer exists is skipped silently.
 */
#include "audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "audio/SoundSynth.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace hexfront {

namespace {
constexpr int kSources = 12;
constexpr int kCueSources = 6;

// A machine without a sound card is normal (servers, CI): the sound libraries' complaints while
// looking for one are not errors of the game, so they are kept off the terminal.
ALCdevice* OpenQuietly() {
#ifdef __EMSCRIPTEN__
    return alcOpenDevice(nullptr);
#else
    // Standard error is pointed at /dev/null only if a copy of it could be saved, since without
    // the copy it could not be restored after the device is opened.
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
#endif
}
}  // namespace

void OpenAlAudio::Synthesize() {
    while (SynthesizeSome(static_cast<std::size_t>(-1))) {
    }
}

// Works on one sound per call, the one at synthesized_ in GameSoundNames; budget left when it
// finishes is not carried to the next. The return value tells whether sounds remain, not whether
// this one was finished.
bool OpenAlAudio::SynthesizeSome(std::size_t samples) {
    const std::vector<std::string>& names = GameSoundNames();
    if (synthesized_ >= names.size()) return false;
    if (!making_) making_.emplace(names[synthesized_]);
    if (making_->Make(samples)) {
        clips_.push_back(making_->Take());
        making_.reset();
        ++synthesized_;
    }
    return synthesized_ < names.size();
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source, and both need the context that is destroyed after them.
    for (const auto* ring : {&sources_, &cueSources_})
        for (unsigned s : *ring) {
            ALuint id = s;
            alSourceStop(id);
            alDeleteSources(1, &id);
        }
    for (auto& [name, b] : buffers_) {
        ALuint id = b;
        alDeleteBuffers(1, &id);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlAudio::Open() {
    Synthesize();
    if (!OpenDevice()) return false;
    while (UploadSome()) {
    }
    return true;
}

bool OpenAlAudio::OpenDevice() {
    if (context_) return true;
    // A failed attempt is final: later calls return false without asking the system again.
    if (deviceTried_) return false;
    deviceTried_ = true;
    ALCdevice* device = OpenQuietly();
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    for (int i = 0; i < kSources + kCueSources; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        (i < kSources ? sources_ : cueSources_).push_back(s);
    }
    alGetError();
    return true;
}

bool OpenAlAudio::UploadSome() {
    // False can also mean that the next clip is not made yet, so a caller that spreads the work
    // must ask again later.
    if (!context_ || uploaded_ >= clips_.size()) return false;
    SoundClip& clip = clips_[uploaded_++];
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])), clip.sampleRate);
    buffers_[clip.name] = b;
    // The device keeps its own copy.
    clip.samples.clear();
    // clear() alone would keep the memory allocated.
    clip.samples.shrink_to_fit();
    alGetError();
    return true;
}

// Takes sources strictly in turn without looking for an idle one: with 12 in the ring, the
// thirteenth sound cuts off the first if it is still playing. The name is looked up before the
// ring advances, so an unknown sound uses up no turn.
unsigned OpenAlAudio::NextSourceWith(std::vector<unsigned>& ring, std::size_t& next,
                                     const Sound& sound) {
    if (!context_ || ring.empty()) return 0;
    auto it = buffers_.find(sound.name);
    if (it == buffers_.end()) return 0;
    ALuint source = ring[next];
    next = (next + 1) % ring.size();
    // OpenAL does not allow a playing source's buffer to be changed.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(it->second));
    return source;
}

void OpenAlAudio::Play(const Sound& sound) {
    if (ALuint source = NextSourceWith(sources_, nextSource_, sound)) alSourcePlay(source);
}

void OpenAlAudio::PlayCue(const Sound& sound, float pitch, float gain) {
    ALuint source = NextSourceWith(cueSources_, nextCueSource_, sound);
    if (!source) return;
    // Pitch and gain stay on a source after it stops, so both are set for every cue. Play never
    // sets them, which is why cues need their own ring. A pitch of zero or less becomes 1, and
    // gain is held to 0..1.
    alSourcef(source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
    alSourcef(source, AL_GAIN, gain < 0.0f ? 0.0f : gain > 1.0f ? 1.0f : gain);
    alSourcePlay(source);
}

void OpenAlAudio::StopAll() {
    for (unsigned s : sources_) alSourceStop(s);
    for (unsigned s : cueSources_) alSourceStop(s);
}

}  // namespace hexfront
