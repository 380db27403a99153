#include "platform/Services.h"

#include "platform/Utf8.h"

namespace hexfront {

const char* ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success:
            return "success";
        case HapticKind::Warning:
            return "warning";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::MediumImpact:
            return "medium impact";
        case HapticKind::HeavyImpact:
            return "heavy impact";
        case HapticKind::SoftImpact:
            return "soft impact";
    }
    return "?";
}

void RecordingAudio::Play(const Sound& sound) {
    played.push_back(sound.name);
    if (onPlay) onPlay(sound);
}

void RecordingAudio::PlayCue(const Sound& sound, float, float) { cues.push_back(sound.name); }

void RecordingHaptics::Play(HapticKind kind) {
    played.push_back(kind);
    if (onPlay) onPlay(kind);
}

Services::Services()
    : store_(std::make_unique<MemoryIntStore>()),
      resources_(std::make_unique<FolderTextResources>(DefaultAssetsFolder())),
      analytics_(eventLog_),
      tamarin_(eventLog_),
      audio_(std::make_unique<RecordingAudio>()),
      haptics_(std::make_unique<RecordingHaptics>()) {}

std::string Services::UseDataFolder(const std::filesystem::path& folder) {
    auto store = std::make_unique<FileIntStore>(folder);
    std::string problem = store->loadProblem().empty()
                              ? std::string()
                              : PrintableUtf8(store->path().string()) + ": " + store->loadProblem();
    store_ = std::move(store);
    eventLog_.SetFile(folder / "events.jsonl");
    return problem;
}

}  // namespace hexfront
