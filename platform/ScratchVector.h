// ScratchVector: refills of the per-step working arrays that grow the way push_back does.
//
// std::vector::assign allocates exactly the new size whenever it outgrows the capacity, so an
// array whose size creeps up by a few entries a step (a crowd spreading over more cells, a few
// more contacts) would go back to the heap every few steps. Growing to at least twice the old
// capacity instead lets a steady battle reach its high-water mark once and then allocate nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

namespace hexfront {

template <class T>
void ReserveAhead(std::vector<T>& v, std::size_t size) {
    if (size > v.capacity()) v.reserve(std::max(size, 2 * v.capacity()));
}

// For a list that holds an entry for each of a crowd's soldiers, whose high-water mark is about
// its size: room grows by an eighth (still a steady number of reallocations as it grows).
template <class T>
void ReserveByEighths(std::vector<T>& v, std::size_t size) {
    if (size > v.capacity()) v.reserve(std::max(size, v.capacity() + v.capacity() / 8));
}

// Room for `size` entries: when it must grow, it grows to `room` at once (a system's count of
// members, say), so a list refilled every step reaches its size in one go.
template <class T>
void ReserveRoom(std::vector<T>& v, std::size_t size, std::size_t room) {
    if (size > v.capacity()) v.reserve(std::max(size, room));
}

template <class T>
void AssignGrowing(std::vector<T>& v, std::size_t size, const T& value) {
    ReserveAhead(v, size);
    v.assign(size, value);
}

template <class T, class It>
void AssignGrowing(std::vector<T>& v, It first, It last) {
    ReserveAhead(v, static_cast<std::size_t>(std::distance(first, last)));
    v.assign(first, last);
}

// Merges the sorted run [first, last) into the sorted entries list[from, to), in place, from the
// back: the room of the run's size from `to` on must be free (its entries are overwritten). Ties
// keep the list's entry first, as std::merge does.
template <class T, class It, class Less = std::less<>>
void MergeIntoRoom(std::vector<T>& list, std::size_t from, std::size_t to, It first, It last, Less less = {}) {
    std::size_t out = to + static_cast<std::size_t>(std::distance(first, last));
    std::size_t i = to;
    while (last != first) {
        if (i > from && less(*std::prev(last), list[i - 1]))
            list[--out] = std::move(list[--i]);
        else
            list[--out] = std::move(*--last);
    }
}

// Merges entries (any order) into a list sorted by `less`, in the list's own room (grown by
// eighths), and empties them: no second array of the list's size is kept for it.
template <class T, class Less = std::less<>>
void MergeComersInPlace(std::vector<T>& list, std::vector<T>& comers, Less less = {}) {
    if (comers.empty()) return;
    std::sort(comers.begin(), comers.end(), less);
    const std::size_t n = list.size();
    ReserveByEighths(list, n + comers.size());
    list.resize(n + comers.size());
    MergeIntoRoom(list, 0, n, comers.begin(), comers.end(), less);
    comers.clear();
}

// Once a huge crowd is released, the room its arrays grew to goes too: a later small level
// should not keep holding the memory of the largest one.
template <class... V>
void ShrinkAll(V&... v) {
    (v.shrink_to_fit(), ...);
}

}  // namespace hexfront
