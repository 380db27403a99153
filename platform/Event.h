// Event: a multicast list of callbacks with fixed arguments, raised synchronously.
//
// A subscription is identified by its target object and a handler name, so that the same handler
// added twice makes two subscriptions and a removal takes the last one away again, as the game's
// controllers expect. A handler may add or remove subscriptions while a raise runs: the raise
// calls the subscriptions that existed when it began and skips those removed meanwhile.
// Raising allocates nothing, so soldiers can report contacts in the battle's hot path.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <deque>
#include <vector>

namespace hexfront {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* target, std::string_view name, Handler handler) {
        entries_.push_back({target, name, std::move(handler), true});
        ++live_;
    }

    // Removes the most recent subscription of (target, name); none left means nothing happens.
    void Remove(const void* target, std::string_view name) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.live && e.target == target && e.name == name) {
                e.live = false;
                --live_;
                if (raising_ == 0) entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    void Clear() {
        for (Entry& e : entries_) e.live = false;
        live_ = 0;
        if (raising_ == 0) entries_.clear();
    }

    // Number of live subscriptions.
    int Count() const { return live_; }
    int Count(const void* target, std::string_view name) const {
        int n = 0;
        for (const Entry& e : entries_)
            if (e.live && e.target == target && e.name == name) ++n;
        return n;
    }
    bool HasSubscribers() const { return live_ > 0; }

    void Raise(Args... args) {
        const std::size_t n = entries_.size();
        ++raising_;
        for (std::size_t i = 0; i < n; ++i) {
            if (!entries_[i].live) continue;
            // A deque keeps this handler in place when the handler itself adds subscriptions.
            entries_[i].handler(args...);
        }
        if (--raising_ == 0 && live_ != static_cast<int>(entries_.size())) Compact();
    }

private:
    struct Entry {
        const void* target;
        std::string_view name;  // handler names are string literals
        Handler handler;
        bool live;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::deque<Entry> entries_;
    int live_ = 0;
    int raising_ = 0;
};

}  // namespace hexfront
