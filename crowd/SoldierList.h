// SoldierList: one of the crowd controller's lists of soldiers in play (a side's crowd, the
// stage's defenders), in the order they joined.
//
// The order decides who is sent at whom, so a fallen soldier leaves without moving the others
// ahead of it. Erasing from the middle of tens of thousands of soldiers at each of a battle's
// deaths cost more than the rest of the contact step, so a removal only blanks the soldier's slot
// (each soldier knows its list and its slot), and the blanks are squeezed out, in one pass that
// keeps the order, the next time anything asks for a place in the list or walks it. Size and
// emptiness are counted as they change. Whoever reads the list sees exactly what erasing each
// soldier at once would have left: the blanks are never visible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hexfront {

class Character;

class SoldierList {
public:
    // A soldier's mark when it is in none of the lists.
    static constexpr std::uint8_t kUnlisted = 0;

    // tag: the mark this list leaves in its soldiers, unique among the lists and not kUnlisted.
    explicit SoldierList(std::uint8_t tag) : tag_(tag) {}
    SoldierList(const SoldierList&) = delete;
    SoldierList& operator=(const SoldierList&) = delete;

    std::size_t size() const { return slots_.size() - blanks_; }
    bool empty() const { return size() == 0; }
    bool Holds(const Character* c) const;

    // Places and walks: the blanks are squeezed out first.
    Character* operator[](std::size_t i) const { return Packed()[i]; }
    Character* front() const { return Packed().front(); }
    std::vector<Character*>::const_iterator begin() const { return Packed().begin(); }
    std::vector<Character*>::const_iterator end() const { return Packed().end(); }
    operator const std::vector<Character*>&() const { return Packed(); }

    void push_back(Character* c);
    void reserve(std::size_t n) { slots_.reserve(n); }
    // c must be in this list (Holds).
    void Remove(Character* c);
    void clear();
    // Gives back the room beyond what the list holds (after a huge crowd is released).
    void ShrinkToFit();

private:
    const std::vector<Character*>& Packed() const {
        if (blanks_ != 0) Squeeze();
        return slots_;
    }
    void Squeeze() const;

    // Not owned; the soldiers' objects belong to the engine. A blank is nullptr. Squeezing them
    // out is no change a reader could see, so it may happen in a const read.
    mutable std::vector<Character*> slots_;
    mutable std::size_t blanks_ = 0;
    const std::uint8_t tag_;
};

}  // namespace hexfront
