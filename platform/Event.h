// Event: a multicast list of callbacks with fixed arguments, raised synchronously.
//
// A subscription is identified by its target object and a handler name, so that the same handler
// added twice makes two subscriptions and a removal takes the last one away again, as the game's
// controllers expect. A handler may add or remove subscriptions while a raise runs: the raise
// calls the subscriptions that existed when it began and skips those removed meanwhile.
// Raising allocates nothing, so soldiers can report contacts in the battle's hot path.
//
// Most events have one listener or none (every soldier carries three), so the first subscription
// lives in the event itself and only further ones go to the heap, in one block that also holds
// the subscriptions made during a raise. An event is its first entry and one word: a removed
// entry is known by its name being gone, the first entry by its handler, and whether a raise is
// under way is one bit beside the heap block's address (each raise keeps the bit it found on its
// own stack, so nested raises need no count). 40 bytes in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Callback.h"

namespace hexfront {

template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { delete Spill(); }

    // name is the handler's name, a string literal.
    void Add(const void* target, const char* name, Handler handler) {
        // An empty handler is kept as one that does nothing: the first entry is known by its
        // handler.
        if (!handler) handler = [](Args...) {};
        Entry entry{std::move(handler), target, name ? name : ""};
        // During a raise the list stays where it is: the handler being called lives in it.
        if (Raising()) {
            Spilled().arriving.push_back(std::make_unique<Entry>(std::move(entry)));
        } else {
            Append(std::move(entry));
        }
    }

    // Removes the most recent subscription of (target, name); none left means nothing happens.
    void Remove(const void* target, std::string_view name) {
        if (SpillBlock* spill = Spill())
            for (std::size_t i = spill->arriving.size(); i-- > 0;)
                if (Take(*spill->arriving[i], target, name)) return;
        for (std::size_t i = Size(); i-- > 0;) {
            if (!Take(At(i), target, name)) continue;
            if (!Raising()) Erase(i);
            return;
        }
    }

    void Clear() {
        for (std::size_t i = 0; i < Size(); ++i) At(i).name = nullptr;
        if (SpillBlock* spill = Spill())
            for (auto& e : spill->arriving) e->name = nullptr;
        if (!Raising()) Truncate(0);
    }

    // Number of live subscriptions.
    int Count() const {
        int n = 0;
        for (std::size_t i = 0; i < Size(); ++i) n += At(i).live() ? 1 : 0;
        if (const SpillBlock* spill = Spill())
            for (const auto& e : spill->arriving) n += e->live() ? 1 : 0;
        return n;
    }
    int Count(const void* target, std::string_view name) const {
        int n = 0;
        for (std::size_t i = 0; i < Size(); ++i) n += At(i).Is(target, name) ? 1 : 0;
        if (const SpillBlock* spill = Spill())
            for (const auto& e : spill->arriving) n += e->Is(target, name) ? 1 : 0;
        return n;
    }
    bool HasSubscribers() const {
        for (std::size_t i = 0; i < Size(); ++i)
            if (At(i).live()) return true;
        if (const SpillBlock* spill = Spill())
            for (const auto& e : spill->arriving)
                if (e->live()) return true;
        return false;
    }

    void Raise(Args... args) {
        // The subscriptions that exist now, in the order they were made; those made meanwhile
        // wait in the spill's arrivals, whose entries never move.
        const std::size_t n = Size();
        const std::size_t m = Spill() ? Spill()->arriving.size() : 0;
        const bool outermost = !Raising();
        SetRaising(true);
        for (std::size_t i = 0; i < n; ++i)
            if (At(i).live()) At(i).handler(args...);
        for (std::size_t i = 0; i < m; ++i)
            if (Spill()->arriving[i]->live()) Spill()->arriving[i]->handler(args...);
        if (outermost) {
            SetRaising(false);
            Settle();
        }
    }

private:
    struct Entry {
        Handler handler;
        const void* target = nullptr;
        const char* name = nullptr;  // a string literal; none once the subscription is removed
        bool live() const { return name != nullptr; }
        bool Is(const void* t, std::string_view n) const { return live() && target == t && std::string_view(name) == n; }
    };

    // Beyond the first subscription: the later ones, and those made during a raise.
    struct SpillBlock {
        std::vector<Entry> more;
        std::vector<std::unique_ptr<Entry>> arriving;
    };
    static_assert(alignof(SpillBlock) > 1, "the raise bit sits in the block address's lowest bit");
    static constexpr std::uintptr_t kRaisingBit = 1;

    SpillBlock* Spill() const { return reinterpret_cast<SpillBlock*>(spill_ & ~kRaisingBit); }
    bool Raising() const { return (spill_ & kRaisingBit) != 0; }
    void SetRaising(bool on) { spill_ = (spill_ & ~kRaisingBit) | (on ? kRaisingBit : 0); }
    void SetSpill(SpillBlock* block) {
        delete Spill();
        spill_ = reinterpret_cast<std::uintptr_t>(block) | (spill_ & kRaisingBit);
    }
    SpillBlock& Spilled() {
        if (!Spill()) SetSpill(new SpillBlock);
        return *Spill();
    }

    // Subscription i, in the order they were made: the first is kept here, the rest spilled.
    bool HasFirst() const { return static_cast<bool>(first_.handler); }
    std::size_t Size() const { return !HasFirst() ? 0 : Spill() ? 1 + Spill()->more.size() : 1; }
    Entry& At(std::size_t i) { return i == 0 ? first_ : Spill()->more[i - 1]; }
    const Entry& At(std::size_t i) const { return i == 0 ? first_ : Spill()->more[i - 1]; }
    void Append(Entry entry) {
        if (!HasFirst()) {
            first_ = std::move(entry);
        } else {
            Spilled().more.push_back(std::move(entry));
        }
    }
    void Erase(std::size_t i) {
        const std::size_t n = Size();
        for (std::size_t k = i; k + 1 < n; ++k) At(k) = std::move(At(k + 1));
        Truncate(n - 1);
    }
    // Keeps the first n subscriptions.
    void Truncate(std::size_t n) {
        if (SpillBlock* spill = Spill()) spill->more.resize(n > 0 ? n - 1 : 0);
        if (n == 0) first_ = Entry{};
        // Down to one again, with no arrivals waiting: the spill goes back to the heap.
        if (Spill() && n <= 1 && Spill()->arriving.empty()) SetSpill(nullptr);
    }

    bool Take(Entry& e, const void* target, std::string_view name) {
        if (!e.Is(target, name)) return false;
        e.name = nullptr;
        return true;
    }
    bool AnyRemoved() const {
        for (std::size_t i = 0; i < Size(); ++i)
            if (!At(i).live()) return true;
        return false;
    }

    // After the outermost raise: the removed ones leave the list and the arrivals join it.
    void Settle() {
        if (AnyRemoved() || (Spill() && !Spill()->arriving.empty())) {
            const std::size_t count = Size();
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i) {
                if (!At(i).live()) continue;
                if (kept != i) At(kept) = std::move(At(i));
                ++kept;
            }
            Truncate(kept);
        }
        if (!Spill() || Spill()->arriving.empty()) return;
        std::vector<std::unique_ptr<Entry>> arrived = std::move(Spill()->arriving);
        Spill()->arriving.clear();
        for (auto& e : arrived)
            if (e->live()) Append(std::move(*e));
        if (Size() <= 1 && Spill() && Spill()->arriving.empty()) SetSpill(nullptr);
    }

    Entry first_;
    // The spill block's address (owned; only while there is more than one subscription), with
    // the raise bit in its lowest bit.
    std::uintptr_t spill_ = 0;
};

}  // namespace hexfront
