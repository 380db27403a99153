/*
 * Turns calls into JSON lines appended to the event log it was given, in call order. Nothing here
 * checks initialized_: an event sent before Initialize is logged all the same.
 */
#include "platform/Analytics.h"

namespace hexfront {

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, as from a cast.
    return "?";
}

void Analytics::Initialize() {
    initialized_ = true;
    log_.Append({{"source", "analytics"}, {"call", "Initialize"}});
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& name) {
    log_.Append({{"source", "analytics"},
                 {"call", "ProgressionEvent"},
                 {"status", ToString(status)},
                 {"name", name}});
}

void Analytics::DesignEvent(const std::string& name, std::optional<float> value) {
    nlohmann::json line{{"source", "analytics"}, {"call", "DesignEvent"}, {"name", name}};
    // Without a value the key is left out, not written as null, so an explicit 0 stays distinct
    // from none given.
    if (value) line["value"] = *value;
    log_.Append(line);
}

void Tamarin::Record(const char* call, int level) {
    log_.Append({{"source", "tamarin"}, {"call", call}, {"level", level}});
}

void Tamarin::LevelStarted(int level) { Record("LevelStarted", level); }
void Tamarin::LevelCompleted(int level) { Record("LevelCompleted", level); }
void Tamarin::LevelFailed(int level) { Record("LevelFailed", level); }

}  // namespace hexfront
