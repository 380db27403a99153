// Services: what the game asks of the device beyond the scene: the integer store, the shipped text
// resources, the event log with analytics and telemetry, sound and haptics.
//
// Headless, each has an in-memory or recording implementation; the front ends replace them with
// real ones (a file store, OpenAL sound, the browser's vibration).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/EventLog.h"
#include "platform/IntStore.h"
#include "platform/TextResources.h"

namespace hexfront {

// A sound effect of the scene, played from its start.
struct Sound {
    std::string name;
};

enum class HapticKind { Success, Warning, Failure, MediumImpact, HeavyImpact, SoftImpact };
const char* ToString(HapticKind kind);

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const Sound& sound) = 0;
    // A feedback cue (a tap's click, a hit): presentation only, so it is kept apart from the
    // game's own sounds, which outputs record and traces digest. pitch 1 plays the clip as made,
    // gain 1 at its full level; an output without cues ignores it.
    virtual void PlayCue(const Sound& /*sound*/, float /*pitch*/ = 1.0f, float /*gain*/ = 1.0f) {}
};

class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    virtual void Play(HapticKind kind) = 0;
};

// The device's clipboard, for a text the player asked to copy (a replay for a bug report).
// Headless there is none: the text is kept as the last one copied.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Copy(const std::string& text) { last = text; }
    std::string last;
};

// Headless outputs: remember what was played, in order: the latest kMaxRecordedOutputs at most.
inline constexpr std::size_t kMaxRecordedOutputs = 1u << 14;

class RecordingAudio : public AudioOutput {
public:
    void Play(const Sound& sound) override;
    void PlayCue(const Sound& sound, float pitch, float gain) override;
    std::vector<std::string> played;
    std::vector<std::string> cues;  // the feedback's cues, apart from the game's sounds
    std::function<void(const Sound&)> onPlay;
};

class RecordingHaptics : public HapticOutput {
public:
    void Play(HapticKind kind) override;
    std::vector<HapticKind> played;
    std::function<void(HapticKind)> onPlay;
};

class Services {
public:
    Services();
    IntStore& store() { return *store_; }
    TextResources& resources() { return *resources_; }
    EventLog& eventLog() { return eventLog_; }
    Analytics& analytics() { return analytics_; }
    Tamarin& tamarin() { return tamarin_; }
    AudioOutput& audio() { return *audio_; }
    HapticOutput& haptics() { return *haptics_; }
    Clipboard& clipboard() { return *clipboard_; }

    void SetStore(std::unique_ptr<IntStore> store) { store_ = std::move(store); }
    // Keeps the store and the event log in this folder from now on (the front ends' data folder,
    // see DataFolder). Returns why the stored file could not be used ("" when it could): the game
    // then starts from an empty store, which the next write replaces.
    std::string UseDataFolder(const std::filesystem::path& folder);
    void SetResources(std::unique_ptr<TextResources> r) { resources_ = std::move(r); }
    void SetAudio(std::unique_ptr<AudioOutput> a) { audio_ = std::move(a); }
    void SetHaptics(std::unique_ptr<HapticOutput> h) { haptics_ = std::move(h); }
    void SetClipboard(std::unique_ptr<Clipboard> c) { clipboard_ = std::move(c); }
    // Hand the current output over, to a wrapper that passes everything on to it (a trace);
    // set the wrapper at once.
    std::unique_ptr<AudioOutput> TakeAudio() { return std::move(audio_); }
    std::unique_ptr<HapticOutput> TakeHaptics() { return std::move(haptics_); }

    // The device asks for less motion (a browser's prefers-reduced-motion): the presentation
    // keeps to it; play never reads it.
    bool ReducedMotion() const { return reducedMotion_; }
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

private:
    std::unique_ptr<IntStore> store_;
    std::unique_ptr<TextResources> resources_;
    EventLog eventLog_;
    Analytics analytics_;
    Tamarin tamarin_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<HapticOutput> haptics_;
    std::unique_ptr<Clipboard> clipboard_ = std::make_unique<Clipboard>();
    bool reducedMotion_ = false;
};

}  // namespace hexfront
