// CharacterQueue: a first-in-first-out queue of soldiers on a ring buffer.
//
// The pool and the waiting red soldiers churn through it in every battle; a ring that only grows
// when it holds more soldiers than ever before keeps those frames free of heap work.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace hexfront {

class Character;

class CharacterQueue {
public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    void Enqueue(Character* c) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = c;
        ++count_;
    }
    // Front element; the queue must not be empty.
    Character* Dequeue() {
        Character* c = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return c;
    }
    Character* Peek() const { return ring_[head_]; }
    // Back element, taken out; the queue must not be empty.
    Character* PopBack() {
        --count_;
        return ring_[(head_ + count_) % ring_.size()];
    }
    // i-th from the front.
    Character* operator[](std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    bool Contains(const Character* c) const {
        for (std::size_t i = 0; i < count_; ++i)
            if ((*this)[i] == c) return true;
        return false;
    }
    void Clear() {
        head_ = 0;
        count_ = 0;
    }
    // Gives back the room beyond what the queue holds (after a huge crowd is released).
    void ShrinkToFit() {
        std::vector<Character*> fitted(count_ == 0 ? 0 : std::max<std::size_t>(16, count_), nullptr);
        for (std::size_t i = 0; i < count_; ++i) fitted[i] = (*this)[i];
        ring_.swap(fitted);
        head_ = 0;
    }

private:
    void Grow() {
        std::vector<Character*> bigger(ring_.empty() ? 16 : ring_.size() * 2, nullptr);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = (*this)[i];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<Character*> ring_;  // not owned; the soldiers' objects belong to the engine
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace hexfront
