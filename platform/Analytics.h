// Analytics and Tamarin: the product-analytics service and the publisher's telemetry SDK.
//
// Both record to the local event log; only the calls, their arguments and their order matter to
// the game. Each line carries "source" ("analytics" or "tamarin") and "call".
#pragma once

#include <optional>
#include <string>

#include "platform/EventLog.h"

namespace hexfront {

enum class ProgressionStatus { Start, Complete, Fail };

const char* ToString(ProgressionStatus status);

class Analytics {
public:
    explicit Analytics(EventLog& log) : log_(log) {}
    void Initialize();
    void ProgressionEvent(ProgressionStatus status, const std::string& name);
    void DesignEvent(const std::string& name, std::optional<float> value = std::nullopt);
    bool initialized() const { return initialized_; }

private:
    EventLog& log_;  // not owned; the engine's services own it
    bool initialized_ = false;
};

class Tamarin {
public:
    explicit Tamarin(EventLog& log) : log_(log) {}
    void LevelStarted(int level);
    void LevelCompleted(int level);
    void LevelFailed(int level);

private:
    void Record(const char* call, int level);
    EventLog& log_;  // not owned
};

}  // namespace hexfront
