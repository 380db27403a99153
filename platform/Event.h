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
// the subscriptions made during a raise: an event costs its first entry and one pointer, with
// its flag and raise depth in the first entry's tail padding (56 bytes in all).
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

    void Add(const void* target, std::string_view name, Handler handler) {
        Entry entry{std::move(handler), target, name.data(), static_cast<std::uint32_t>(name.size()), true};
        // During a raise the list stays where it is: the handler being called lives in it.
        if (raising_ > 0) {
            Spilled().arriving.push_back(std::make_unique<Entry>(std::move(entry)));
        } else {
            Append(std::move(entry));
        }
    }

    // Removes the most recent subscription of (target, name); none left means nothing happens.
    void Remove(const void* target, std::string_view name) {
        if (spill_)
            for (std::size_t i = spill_->arriving.size(); i-- > 0;)
                if (Take(*spill_->arriving[i], target, name)) return;
        for (std::size_t i = Size(); i-- > 0;) {
            if (!Take(At(i), target, name)) continue;
            if (raising_ == 0) Erase(i);
            return;
        }
    }

    void Clear() {
        for (std::size_t i = 0; i < Size(); ++i) At(i).live = false;
        if (spill_)
            for (auto& e : spill_->arriving) e->live = false;
        if (raising_ == 0) Truncate(0);
    }

    // Number of live subscriptions.
    int Count() const {
        int n = 0;
        for (std::size_t i = 0; i < Size(); ++i) n += At(i).live ? 1 : 0;
        if (spill_)
            for (const auto& e : spill_->arriving) n += e->live ? 1 : 0;
        return n;
    }
    int Count(const void* target, std::string_view name) const {
        int n = 0;
        for (std::size_t i = 0; i < Size(); ++i) n += At(i).Is(target, name) ? 1 : 0;
        if (spill_)
            for (const auto& e : spill_->arriving) n += e->Is(target, name) ? 1 : 0;
        return n;
    }
    bool HasSubscribers() const {
        for (std::size_t i = 0; i < Size(); ++i)
            if (At(i).live) return true;
        if (spill_)
            for (const auto& e : spill_->arriving)
                if (e->live) return true;
        return false;
    }

    void Raise(Args... args) {
        // The subscriptions that exist now, in the order they were made; those made meanwhile
        // wait in the spill's arrivals, whose entries never move.
        const std::size_t n = Size();
        const std::size_t m = spill_ ? spill_->arriving.size() : 0;
        ++raising_;
        for (std::size_t i = 0; i < n; ++i)
            if (At(i).live) At(i).handler(args...);
        for (std::size_t i = 0; i < m; ++i)
            if (spill_->arriving[i]->live) spill_->arriving[i]->handler(args...);
        if (--raising_ == 0) Settle();
    }

private:
    struct Entry {
        Handler handler;
        const void* target = nullptr;
        const char* name = nullptr;  // handler names are string literals
        std::uint32_t nameLength = 0;
        bool live = false;
        bool Is(const void* t, std::string_view n) const {
            return live && target == t && std::string_view(name, nameLength) == n;
        }
    };

    // Beyond the first subscription: the later ones, and those made during a raise.
    struct Spill {
        std::vector<Entry> more;
        std::vector<std::unique_ptr<Entry>> arriving;
    };
    Spill& Spilled() {
        if (!spill_) spill_ = std::make_unique<Spill>();
        return *spill_;
    }

    // Subscription i, in the order they were made: the first is kept here, the rest spilled.
    std::size_t Size() const { return !hasFirst_ ? 0 : spill_ ? 1 + spill_->more.size() : 1; }
    Entry& At(std::size_t i) { return i == 0 ? first_ : spill_->more[i - 1]; }
    const Entry& At(std::size_t i) const { return i == 0 ? first_ : spill_->more[i - 1]; }
    void Append(Entry entry) {
        if (!hasFirst_) {
            first_ = std::move(entry);
            hasFirst_ = true;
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
        if (spill_) spill_->more.resize(n > 0 ? n - 1 : 0);
        if (n == 0) {
            first_ = Entry{};
            hasFirst_ = false;
        }
        // Down to one again, with no arrivals waiting: the spill goes back to the heap.
        if (spill_ && n <= 1 && spill_->arriving.empty()) spill_.reset();
    }

    bool Take(Entry& e, const void* target, std::string_view name) {
        if (!e.Is(target, name)) return false;
        e.live = false;
        return true;
    }
    bool AnyRemoved() const {
        for (std::size_t i = 0; i < Size(); ++i)
            if (!At(i).live) return true;
        return false;
    }

    // After the outermost raise: the removed ones leave the list and the arrivals join it.
    void Settle() {
        if (AnyRemoved() || (spill_ && !spill_->arriving.empty())) {
            const std::size_t count = Size();
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i) {
                if (!At(i).live) continue;
                if (kept != i) At(kept) = std::move(At(i));
                ++kept;
            }
            Truncate(kept);
        }
        if (!spill_ || spill_->arriving.empty()) return;
        std::vector<std::unique_ptr<Entry>> arrived = std::move(spill_->arriving);
        spill_->arriving.clear();
        for (auto& e : arrived)
            if (e->live) Append(std::move(*e));
        if (Size() <= 1 && spill_ && spill_->arriving.empty()) spill_.reset();
    }

    // The flag and the depth of raises under way sit in the first entry's tail padding.
    [[no_unique_address]] Entry first_;
    bool hasFirst_ = false;        // first_ holds a subscription (live or removed mid-raise)
    std::uint16_t raising_ = 0;    // raises under way (nested ones included)
    std::unique_ptr<Spill> spill_;  // owned; only while there is more than one subscription
};

}  // namespace hexfront
