// FrameClock: turns a front end's real time into the engine's fixed frames, and hands every
// pointer event to the frame its time falls in.
//
// Frame k after the clock's start covers the real time from (k-1)/60 to k/60 s (less the time
// spent paused or dropped, below); a display frame steps every frame whose time has come. So a
// display at 144 Hz, 60 Hz or 30 Hz runs the same frames for the same time, and a tap at the same
// moment reaches the same frame: the same taps give the same game at any rate. Times are counted
// in whole steps in which a frame is exact, so no rounding builds up over a long session.
//
// A display frame steps at most kMaxFramesPerTick frames; behind by more (a slow device), the
// clock drops the rest, keeping at most one frame owed, rather than spiral. A gap of more than
// kMaxGapSeconds between display frames (a stalled tab) counts as that long, and time while paused
// (a hidden page, a minimised window) is never owed. Events wait with the frame they fall in; time
// dropped moves them on with it, so none waits behind a frame that no longer comes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class Engine;

class FrameClock {
public:
    static constexpr int kMaxFramesPerTick = 4;
    static constexpr double kMaxGapSeconds = 0.25;

    // stepFrame steps the engine one frame (and whatever watches it after each frame).
    FrameClock(Engine& engine, std::function<void()> stepFrame);

    // A press or release at a screen pixel, at a real time on the same clock as Advance's.
    void PointerDown(Vec2 pixel, double realSeconds) { Queue(true, pixel, realSeconds); }
    void PointerUp(Vec2 pixel, double realSeconds) { Queue(false, pixel, realSeconds); }

    // One display frame at this real time: steps the frames that are due; returns how many.
    int Advance(double realSeconds);

    // While paused no time is owed, and pointer events are not taken.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Real seconds shown so far, less pauses and long gaps (for animations, which never jump back).
    double Seconds() const;

private:
    struct Pending {
        bool down;
        Vec2 pixel;
        std::int64_t frame;  // the engine frame it falls in
    };

    void Queue(bool down, Vec2 pixel, double realSeconds);
    // The clock's time at a real time, in steps since its start (see FrameClock.cpp).
    std::int64_t RunAt(double realSeconds) const;
    // The engine frame a moment of the clock's time falls in, and the last frame due by then.
    std::int64_t FrameOf(std::int64_t run) const;
    std::int64_t DueBy(std::int64_t run) const;
    // Drops the time of every frame due but one, after the cap.
    void DropBehind();
    void Deliver(std::int64_t frame);

    Engine& engine_;
    std::function<void()> stepFrame_;
    bool started_ = false;          // the first display frame has come
    bool paused_ = false;
    bool resumed_ = false;          // paused since the last display frame
    std::int64_t lastReal_ = 0;     // the real time of the last display frame, in steps
    std::int64_t run_ = 0;          // the clock's time then
    std::int64_t shown_ = 0;        // as run_, but never set back by dropped frames
    std::int64_t baseFrame_ = 0;    // the engine's frame when the clock started
    std::vector<Pending> pending_;  // in the order they came
};

}  // namespace hexfront
