// ListExtensions: the game's list helpers: two shuffles, a seeded pick, and a dictionary whose
// values are reversed against its keys.
//
// The unseeded Shuffle is Sattolo's: every element leaves its place (the mystery-box draw relies
// on it) and it draws from the game's shared generator. The seeded ones use a generator of their
// own for the one call, so they never shift the game's draws.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace hexfront {

// A dictionary that keeps its insertion order, which DictReverse depends on. Keys are unique by
// the caller's construction; lookups are linear, which suits the few entries it ever holds.
template <class K, class V>
using OrderedDictionary = std::vector<std::pair<K, V>>;

namespace ListExtensions {

// Sattolo's shuffle from the shared generator: for i from the last index down to 1, swap i with a
// j drawn from [0, i). Lists of zero or one element stay as they are and draw nothing.
template <class List>
void Shuffle(List& list, Random& shared) {
    using std::swap;
    for (std::size_t i = list.size(); i-- > 1;) {
        auto j = static_cast<std::size_t>(shared.Range(0, static_cast<int>(i)));
        swap(list[i], list[j]);
    }
}

// Fisher-Yates from a generator seeded for this call: the same seed and list give the same order.
template <class List>
void Shuffle(List& list, int seed) {
    using std::swap;
    Random random(seed);
    for (std::size_t m = list.size(); m >= 2; --m) {
        auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(m)));
        swap(list[j], list[m - 1]);
    }
}

// One element picked by a generator seeded for this call; nothing for an empty list, which has
// no element to give.
template <class List>
auto GetRandomItem(const List& list, int seed) -> std::optional<typename List::value_type> {
    if (list.empty()) return std::nullopt;
    Random random(seed);
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// The same keys in the same order; the i-th key gets the value of the i-th entry from the end.
template <class K, class V>
OrderedDictionary<K, V> DictReverse(const OrderedDictionary<K, V>& dictionary) {
    std::vector<K> keys;
    std::vector<V> values;
    keys.reserve(dictionary.size());
    values.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
        values.push_back(value);
    }
    OrderedDictionary<K, V> reversed;
    reversed.reserve(dictionary.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        reversed.emplace_back(std::move(keys[i]), std::move(values[values.size() - 1 - i]));
    return reversed;
}

}  // namespace ListExtensions
}  // namespace hexfront
