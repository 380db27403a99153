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
};

class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    virtual void Play(HapticKind kind) = 0;
};

// Headless outputs: remember what was played, in order.
class RecordingAudio : public AudioOutput {
public:
    void Play(const Sound& sound) override;
    std::vector<std::string> played;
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

    void SetStore(std::unique_ptr<IntStore> store) { store_ = std::move(store); }
    // Keeps the store and the event log in this folder from now on (the front ends' data folder,
    // see DataFolder). Returns why the stored file could not be used ("" when it could): the game
    // then starts from an empty store, which the next write replaces.
    std::string UseDataFolder(const std::filesystem::path& folder);
    void SetResources(std::unique_ptr<TextResources> r) { resources_ = std::move(r); }
    void SetAudio(std::unique_ptr<AudioOutput> a) { audio_ = std::move(a); }
    void SetHaptics(std::unique_ptr<HapticOutput> h) { haptics_ = std::move(h); }

private:
    std::unique_ptr<IntStore> store_;
    std::unique_ptr<TextResources> resources_;
    EventLog eventLog_;
    Analytics analytics_;
    Tamarin tamarin_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<HapticOutput> haptics_;
};

}  // namespace hexfront
