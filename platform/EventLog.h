// EventLog: the local log of analytics and telemetry events, one JSON object per line.
//
// Nothing leaves the device: lines are appended to <data folder>/events.jsonl when a file is set,
// and handed to listeners (tests and traces read them there). Hours of play must not fill the
// phone, so a file past kMaxFileBytes is moved to events.jsonl.1 (replacing the older one) and a
// new file begins: at most twice the cap is ever kept.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexfront {

class EventLog {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    void SetFile(std::filesystem::path file, std::uintmax_t maxFileBytes = kMaxFileBytes) {
        file_ = std::move(file);
        maxFileBytes_ = maxFileBytes;
    }
    const std::optional<std::filesystem::path>& file() const { return file_; }
    void Append(const nlohmann::json& line);
    // Where a full file goes: <file>.1.
    std::filesystem::path previousFile() const;
    std::vector<std::function<void(const nlohmann::json&)>> listeners;

private:
    std::optional<std::filesystem::path> file_;
    std::uintmax_t maxFileBytes_ = kMaxFileBytes;
};

}  // namespace hexfront
