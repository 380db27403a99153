// Prefetch: asking the memory for an object a few entries ahead of its use.
//
// Systems walk long lists of components and objects that lie scattered over the heap (agents,
// colliders, obstacles and their objects). Asking for the ones a few places ahead lets the loads
// overlap instead of waiting one after another. A hint only: it never changes a result.
#pragma once

#include <cstddef>

namespace hexfront {

// How many entries ahead of its use a list walk asks for an object.
inline constexpr std::size_t kFetchAhead = 8;

// Every cache line the object may lie on, however it sits.
template <class T>
inline void FetchWhole(const T* p) {
    const char* c = reinterpret_cast<const char*>(p);
    for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(c + at, 0);
    __builtin_prefetch(c + sizeof(T) - 1, 0);
}

// The same, for an object about to be written.
template <class T>
inline void FetchWholeForWrite(const T* p) {
    const char* c = reinterpret_cast<const char*>(p);
    for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(c + at, 1);
    __builtin_prefetch(c + sizeof(T) - 1, 1);
}

// Only the first line: a scene object's transform, parent and activity lead it on one line, and
// the rest of it would take room in the cache and time on the way for nothing.
inline void FetchLine(const void* p) { __builtin_prefetch(p, 0); }
inline void FetchLineForWrite(const void* p) { __builtin_prefetch(p, 1); }

}  // namespace hexfront
