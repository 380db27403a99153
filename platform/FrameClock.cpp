#include "platform/FrameClock.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace hexfront {

namespace {

// Time is counted in steps of 1/6,000,000 s, in which a frame is exactly 100,000 steps: display
// frames right on a frame's end land on it, and nothing rounds away over a long session.
constexpr std::int64_t kStepsPerSecond = 6'000'000;
constexpr std::int64_t kStepsPerFrame = kStepsPerSecond / 60;

std::int64_t Steps(double seconds) { return std::llround(seconds * static_cast<double>(kStepsPerSecond)); }

}  // namespace

FrameClock::FrameClock(Engine& engine, std::function<void()> stepFrame)
    : engine_(engine), stepFrame_(std::move(stepFrame)) {}

double FrameClock::Seconds() const { return static_cast<double>(shown_) / static_cast<double>(kStepsPerSecond); }

std::int64_t FrameClock::FrameOf(std::int64_t run) const {
    // The first frame whose end is at or after that moment.
    return baseFrame_ + (run + kStepsPerFrame - 1) / kStepsPerFrame;
}

std::int64_t FrameClock::DueBy(std::int64_t run) const { return baseFrame_ + run / kStepsPerFrame; }

std::int64_t FrameClock::RunAt(double realSeconds) const {
    if (!started_ || resumed_) return run_;
    return run_ + std::clamp<std::int64_t>(Steps(realSeconds) - lastReal_, 0, Steps(kMaxGapSeconds));
}

void FrameClock::Queue(bool down, Vec2 pixel, double realSeconds) {
    if (paused_) return;
    const std::int64_t frame = std::max(FrameOf(RunAt(realSeconds)), engine_.frame() + 1);
    pending_.push_back({down, pixel, frame});
}

void FrameClock::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) resumed_ = true;  // the time until the next display frame is never owed
}

int FrameClock::Advance(double realSeconds) {
    if (paused_) return 0;
    const std::int64_t now = Steps(realSeconds);
    if (!started_) {
        started_ = true;
        baseFrame_ = engine_.frame();
    } else if (!resumed_) {
        const std::int64_t gap = std::clamp<std::int64_t>(now - lastReal_, 0, Steps(kMaxGapSeconds));
        run_ += gap;
        shown_ += gap;
    }
    resumed_ = false;
    lastReal_ = now;

    const std::int64_t due = DueBy(run_);
    int stepped = 0;
    while (engine_.frame() < due && stepped < kMaxFramesPerTick) {
        Deliver(engine_.frame() + 1);
        stepFrame_();
        ++stepped;
    }
    if (due > engine_.frame() + 1) DropBehind();
    return stepped;
}

void FrameClock::DropBehind() {
    const std::int64_t next = engine_.frame() + 1;
    const std::int64_t dropped = DueBy(run_) - next;
    // The clock goes back to the end of the one frame still owed.
    run_ = (next - baseFrame_) * kStepsPerFrame;
    for (Pending& p : pending_) p.frame = std::max(p.frame - dropped, next);
}

void FrameClock::Deliver(std::int64_t frame) {
    Input* input = nullptr;
    std::size_t kept = 0;
    for (const Pending& p : pending_) {
        if (p.frame > frame) {
            pending_[kept++] = p;
            continue;
        }
        if (!input) input = &engine_.System<Input>();
        if (p.down)
            input->QueuePointerDown(p.pixel);
        else
            input->QueuePointerUp(p.pixel);
    }
    pending_.resize(kept);
}

}  // namespace hexfront
