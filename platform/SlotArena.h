// SlotArena: room for many objects of one size, taken from chunks of many slots at a time.
//
// The engine keeps its scene objects and each kind of component in an arena of its own. Objects
// made one after another lie side by side, so the systems that walk a crowd every step (in the
// order its soldiers were made) read memory in order, and no object pays the heap's bookkeeping
// or an aligned allocation's waste. A slot given back is taken again first; a chunk whose slots
// are all given back goes back to the heap at once. Chunks start small and double up to their
// full size, so a kind with a handful of objects holds a handful of slots; the full size is
// small too (8 KB), as the newest chunk of every kind is partly empty and a soldier is made of
// seven kinds.
#pragma once

#include <cstddef>
#include <vector>

namespace hexfront {

class SlotArena {
public:
    // Slots of `size` bytes at `align`, chunks growing from about `firstChunkBytes` (at least one
    // slot) to about `chunkBytes` (at least 16 slots).
    SlotArena(std::size_t size, std::size_t align, std::size_t chunkBytes = 8 * 1024,
              std::size_t firstChunkBytes = 1024);
    ~SlotArena();
    SlotArena(const SlotArena&) = delete;
    SlotArena& operator=(const SlotArena&) = delete;

    // Room for one object; uninitialised.
    void* Take();
    // Room taken from this arena, its object already destroyed.
    void Give(void* slot);

    std::size_t SlotSize() const { return size_; }
    // Slots in use, and chunks held.
    std::size_t Live() const { return live_; }
    std::size_t Chunks() const { return chunks_.size(); }
    // Bytes of the chunks held (the room of slots in use and free alike).
    std::size_t Bytes() const {
        std::size_t slots = 0;
        for (const Chunk& c : chunks_) slots += c.slots;
        return slots * size_;
    }

private:
    struct Chunk {
        std::byte* memory;
        std::size_t slots;  // its size
        std::size_t live;   // slots in use
    };
    // The chunk holding the slot.
    std::vector<Chunk>::iterator ChunkOf(const void* slot);

    std::size_t size_, align_, perChunk_;
    std::size_t nextChunk_;           // slots of the next chunk made
    std::vector<Chunk> chunks_;       // by address
    std::vector<void*> free_;         // slots given back
    std::byte* fresh_ = nullptr;      // the chunk new slots are cut from, in order
    std::size_t freshSlots_ = 0;      // its size
    std::size_t cut_ = 0;             // slots cut from it so far
    std::size_t live_ = 0;
};

}  // namespace hexfront
