// Scheduler: timed routines that belong to an owner, and delayed calls by name.
//
// A routine waits a number of seconds and then runs its step; StopAllRoutines(owner) cancels only
// that owner's routines. Delayed calls by name are kept apart and never cancelled by that stop.
// Due times are whole frames of the fixed 1/60 s clock: a wait of s seconds started in frame n
// resumes in the first frame whose time is at least n/60 + s, and never in frame n itself. Due
// steps run in order of due frame, then of start order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hexfront {

class Scheduler {
public:
    using Step = std::function<void()>;
    using Id = std::uint64_t;

    static std::int64_t FramesFor(double seconds);

    Id StartRoutine(const void* owner, double seconds, Step step);
    void StopRoutine(Id id);
    void StopAllRoutines(const void* owner);

    // A delayed call by name (the name is kept for traces and for IsInvoking).
    Id Invoke(const void* owner, std::string_view name, double seconds, Step step);
    bool IsInvoking(const void* owner, std::string_view name) const;

    int PendingRoutines(const void* owner) const;
    std::size_t Pending() const { return live_; }

    // Runs every step due at or before frame; steps scheduled meanwhile for this frame run too.
    void RunDue(std::int64_t frame);
    void SetFrame(std::int64_t frame) { frame_ = frame; }

private:
    struct Entry {
        std::int64_t due;
        Id id;
        const void* owner;
        bool byName;
        std::string name;
        Step step;
        bool live;
    };

    Id Add(const void* owner, bool byName, std::string_view name, double seconds, Step step);

    std::vector<Entry> entries_;  // a heap ordered by (due, id)
    std::int64_t frame_ = 0;
    Id nextId_ = 1;
    std::size_t live_ = 0;
};

}  // namespace hexfront
