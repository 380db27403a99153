// EventLog: the local log of analytics and telemetry events, one JSON object per line.
//
// Nothing leaves the device: lines are appended to <data folder>/events.jsonl when a file is set,
// and handed to listeners (tests and traces read them there).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexfront {

class EventLog {
public:
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::optional<std::filesystem::path>& file() const { return file_; }
    void Append(const nlohmann::json& line);
    std::vector<std::function<void(const nlohmann::json&)>> listeners;

private:
    std::optional<std::filesystem::path> file_;
};

}  // namespace hexfront
