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

// Merges entries (any order) into a list sorted by `less`, through a scratch array, and empties
// them: how the systems' lists of awake members take in the ones woken since their last visit.
template <class T, class Less = std::less<>>
void MergeComers(std::vector<T>& list, std::vector<T>& comers, std::vector<T>& scratch, Less less = {}) {
    if (comers.empty()) return;
    std::sort(comers.begin(), comers.end(), less);
    scratch.clear();
    std::merge(list.begin(), list.end(), comers.begin(), comers.end(), std::back_inserter(scratch), less);
    list.swap(scratch);
    comers.clear();
}

// Once a huge crowd is released, the room its arrays grew to goes too: a later small level
// should not keep holding the memory of the largest one.
template <class... V>
void ShrinkAll(V&... v) {
    (v.shrink_to_fit(), ...);
}

}  // namespace hexfront
