/*
 * Runs delayed steps by frame number from a heap with the earliest due on top. Named invokes and
 * routines share that heap, told apart by byName. Stopping an entry only marks it dead, and it is
 * dropped when its frame comes, so live_ rather than the heap's size counts what is pending.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace hexfront {

namespace {
// The standard heap keeps its largest element in front, so ordering by "later" brings up the
// earliest. Equal frames go by id, in the order they were added.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.id > b.id; }
}  // namespace

std::int64_t Scheduler::FramesFor(double seconds) {
    // Tolerate float error in waits like 1.15 s, which is 69 frames, not 70.
    auto frames = static_cast<std::int64_t>(std::ceil(seconds * 60.0 - 1e-4));
    // At least one frame, so a step that schedules itself again with no wait lands on the next
    // frame instead of keeping RunDue looping.
    return std::max<std::int64_t>(frames, 1);
}

Scheduler::Id Scheduler::Add(const void* owner, bool byName, std::string_view name, double seconds,
                             Step step) {
    Id id = nextId_++;
    entries_.push_back({frame_ + FramesFor(seconds), id, owner, byName, std::string(name),
                        std::move(step), true});
    std::push_heap(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return Later(a, b); });
    ++live_;
    return id;
}

Scheduler::Id Scheduler::StartRoutine(const void* owner, double seconds, Step step) {
    return Add(owner, false, {}, seconds, std::move(step));
}

Scheduler::Id Scheduler::Invoke(const void* owner, std::string_view name, double seconds,
                                Step step) {
    return Add(owner, true, name, seconds, std::move(step));
}

void Scheduler::StopRoutine(Id id) {
    for (Entry& e : entries_)
        if (e.id == id && e.live) {
            // Neither due nor id changes, so the heap order holds.
            e.live = false;
            --live_;
        }
}

void Scheduler::StopAllRoutines(const void* owner) {
    for (Entry& e : entries_)
        if (e.live && !e.byName && e.owner == owner) {
            e.live = false;
            --live_;
        }
}

bool Scheduler::IsInvoking(const void* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.live && e.byName && e.owner == owner && e.name == name;
    });
}

int Scheduler::PendingRoutines(const void* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.live && !e.byName && e.owner == owner;
    }));
}

void Scheduler::RunDue(std::int64_t frame) {
    // Set before any step runs, so waits started inside a step count from this frame.
    frame_ = frame;
    auto cmp = [](const Entry& a, const Entry& b) { return Later(a, b); };
    while (!entries_.empty() && entries_.front().due <= frame) {
        std::pop_heap(entries_.begin(), entries_.end(), cmp);
        // Taken out before it runs, because the step may add entries and move the vector's
        // storage. During its own step it no longer counts as pending.
        Entry e = std::move(entries_.back());
        entries_.pop_back();
        if (!e.live) continue;
        --live_;
        e.step();  // may schedule or stop others
    }
}

}  // namespace hexfront
