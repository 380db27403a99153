/*
 * Builds the headless set of services and moves it onto disk on request. Services starts with an
 * in-memory store and recording outputs; UseDataFolder later swaps the store and gives the
 * existing event log a file. The recorders append to bounded lists, then pass sounds and haptics,
 * but not cues, to an optional callback.
 */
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

namespace {
// A headless game may play for thousands of levels: once a record is full its older half goes,
// so it keeps at least the latest half of its bound.
template <typename T>
void Remember(std::vector<T>& record, T item) {
    // At 16384 entries the oldest 8192 go and the new one makes 8193, so the costly front erase
    // comes once per 8192 additions, and indexes into the record shift.
    if (record.size() >= kMaxRecordedOutputs)
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(record.size() / 2));
    record.push_back(std::move(item));
}
}  // namespace

void RecordingAudio::Play(const Sound& sound) {
    Remember(played, sound.name);
    if (onPlay) onPlay(sound);
}

void RecordingAudio::PlayCue(const Sound& sound, float, float) { Remember(cues, sound.name); }

void RecordingHaptics::Play(HapticKind kind) {
    Remember(played, kind);
    if (onPlay) onPlay(kind);
}

// Members are built in declaration order, so eventLog_ exists before analytics_ and tamarin_
// receive it.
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
    // The new store is installed even when loading failed; references from an earlier store() call
    // dangle afterwards.
    store_ = std::move(store);
    eventLog_.SetFile(folder / "events.jsonl");
    return problem;
}

}  // namespace hexfront
