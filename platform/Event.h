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
#include <memory>
#include <string_view>
#include <vector>

namespace hexfront {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* target, std::string_view name, Handler handler) {
        Entry entry{target, name, std::move(handler), true};
        // During a raise the list stays where it is: the handler being called lives in it.
        if (raising_ > 0)
            arriving_.push_back(std::make_unique<Entry>(std::move(entry)));
        else
            entries_.push_back(std::move(entry));
        ++live_;
    }

    // Removes the most recent subscription of (target, name); none left means nothing happens.
    void Remove(const void* target, std::string_view name) {
        for (std::size_t i = arriving_.size(); i-- > 0;)
            if (Take(*arriving_[i], target, name)) return;
        for (std::size_t i = entries_.size(); i-- > 0;) {
            if (!Take(entries_[i], target, name)) continue;
            if (raising_ == 0) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void Clear() {
        for (Entry& e : entries_) e.live = false;
        for (auto& e : arriving_) e->live = false;
        live_ = 0;
        if (raising_ == 0) entries_.clear();
    }

    // Number of live subscriptions.
    int Count() const { return live_; }
    int Count(const void* target, std::string_view name) const {
        int n = 0;
        for (const Entry& e : entries_)
            if (e.live && e.target == target && e.name == name) ++n;
        for (const auto& e : arriving_)
            if (e->live && e->target == target && e->name == name) ++n;
        return n;
    }
    bool HasSubscribers() const { return live_ > 0; }

    void Raise(Args... args) {
        // The subscriptions that exist now, in the order they were made; those made meanwhile
        // wait in arriving_, whose entries never move.
        const std::size_t n = entries_.size();
        const std::size_t m = arriving_.size();
        ++raising_;
        for (std::size_t i = 0; i < n; ++i)
            if (entries_[i].live) entries_[i].handler(args...);
        for (std::size_t i = 0; i < m; ++i)
            if (arriving_[i]->live) arriving_[i]->handler(args...);
        if (--raising_ == 0) Settle();
    }

private:
    struct Entry {
        const void* target;
        std::string_view name;  // handler names are string literals
        Handler handler;
        bool live;
    };

    bool Take(Entry& e, const void* target, std::string_view name) {
        if (!e.live || e.target != target || e.name != name) return false;
        e.live = false;
        --live_;
        return true;
    }

    // After the outermost raise: the arrivals join the list and the removed ones leave it.
    void Settle() {
        for (auto& e : arriving_) entries_.push_back(std::move(*e));
        arriving_.clear();
        if (live_ != static_cast<int>(entries_.size()))
            std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    // Not a deque: an event nobody listens to costs no heap, and most have one listener.
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Entry>> arriving_;  // added during a raise
    int live_ = 0;
    int raising_ = 0;
};

}  // namespace hexfront
