#include "crowd/SoldierList.h"

#include "crowd/Character.h"

namespace hexfront {

bool SoldierList::Holds(const Character* c) const { return c->listedIn_ == tag_; }

void SoldierList::push_back(Character* c) {
    // The room grows only when the soldiers themselves fill it, as it would without blanks.
    if (blanks_ != 0 && slots_.size() == slots_.capacity()) Squeeze();
    c->listedIn_ = tag_;
    c->listedAt_ = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(c);
}

void SoldierList::Remove(Character* c) {
    slots_[c->listedAt_] = nullptr;
    ++blanks_;
    c->listedIn_ = kUnlisted;
    c->listedAt_ = 0;
}

void SoldierList::clear() {
    for (Character* c : slots_)
        if (c) {
            c->listedIn_ = kUnlisted;
            c->listedAt_ = 0;
        }
    slots_.clear();
    blanks_ = 0;
}

void SoldierList::ShrinkToFit() {
    Squeeze();
    slots_.shrink_to_fit();
}

void SoldierList::Squeeze() const {
    // Only the soldiers behind the first blank move, so only they learn their new slot.
    std::size_t to = 0;
    while (to < slots_.size() && slots_[to]) ++to;
    for (std::size_t from = to; from < slots_.size(); ++from) {
        Character* c = slots_[from];
        if (!c) continue;
        c->listedAt_ = static_cast<std::uint32_t>(to);
        slots_[to++] = c;
    }
    slots_.resize(to);
    blanks_ = 0;
}

}  // namespace hexfront
