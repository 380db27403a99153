#include "platform/SlotArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace hexfront {

namespace {
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
}  // namespace

SlotArena::SlotArena(std::size_t size, std::size_t align, std::size_t chunkBytes, std::size_t firstChunkBytes)
    : size_((size + align - 1) / align * align),
      align_(align),
      perChunk_(std::max<std::size_t>(16, chunkBytes / size_)),
      nextChunk_(std::clamp<std::size_t>(firstChunkBytes / size_, 1, perChunk_)) {}

SlotArena::~SlotArena() {
    for (Chunk& c : chunks_) ::operator delete(c.memory, std::align_val_t{align_});
}

void* SlotArena::Take() {
    ++live_;
    if (!free_.empty()) {
        void* slot = free_.back();
        free_.pop_back();
        ++ChunkOf(slot)->live;
        return slot;
    }
    if (!fresh_ || cut_ == freshSlots_) {
        freshSlots_ = nextChunk_;
        nextChunk_ = std::min(2 * nextChunk_, perChunk_);
        fresh_ = static_cast<std::byte*>(::operator new(size_ * freshSlots_, std::align_val_t{align_}));
        cut_ = 0;
        const auto at = std::upper_bound(chunks_.begin(), chunks_.end(), Address(fresh_),
                                         [](std::uintptr_t p, const Chunk& c) { return p < Address(c.memory); });
        chunks_.insert(at, Chunk{fresh_, freshSlots_, 0});
    }
    void* slot = fresh_ + size_ * cut_++;
    ++ChunkOf(slot)->live;
    return slot;
}

void SlotArena::Give(void* slot) {
    --live_;
    const auto chunk = ChunkOf(slot);
    if (--chunk->live > 0) {
        free_.push_back(slot);
        return;
    }
    // Its last slot: the chunk's slots leave the free list, and the chunk goes back to the heap
    // (unless new slots are being cut from it, which then start again at its beginning).
    const std::uintptr_t begin = Address(chunk->memory), end = begin + size_ * chunk->slots;
    std::erase_if(free_, [begin, end](const void* s) { return Address(s) >= begin && Address(s) < end; });
    if (chunk->memory == fresh_) {
        cut_ = 0;
        return;
    }
    ::operator delete(chunk->memory, std::align_val_t{align_});
    chunks_.erase(chunk);
}

std::vector<SlotArena::Chunk>::iterator SlotArena::ChunkOf(const void* slot) {
    // The last chunk that starts at or before the slot.
    return std::upper_bound(chunks_.begin(), chunks_.end(), Address(slot),
                            [](std::uintptr_t p, const Chunk& c) { return p < Address(c.memory); }) -
           1;
}

}  // namespace hexfront
