// HolderWatch: tells a system whether the holders above its pieces moved since it last looked.
//
// Scene objects are placed through plain fields, so nothing announces a move. A system that keeps
// world boxes of many pieces (contacts, navigation) asks once a poll for each holder's version,
// which changes whenever the holder or any object above it was moved, turned, scaled or given
// another parent: while a piece's own fields and its holder's version are the same, its world box
// is bit for bit what it was. Versions are never reused, so a holder forgotten and met again
// counts as moved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class GameObject;

class HolderWatch {
  public:
    // Starts a poll: each holder is compared at most once per poll, however many pieces it holds.
    void NewPoll() { ++poll_; }
    // The version of this holder's chain as of this poll.
    std::uint64_t VersionOf(const GameObject& holder);
    // Forgets the holders not asked for in this poll.
    void ForgetUnasked();

  private:
    // Deeper chains are never taken as still (their pieces are worked out every poll).
    static constexpr int kMaxDepth = 8;
    struct Placed {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        const GameObject* parent;
    };
    struct Holder {
        const GameObject* object = nullptr;
        std::uint64_t version = 0;
        std::uint64_t askedPoll = 0;
        int depth = 0;  // kMaxDepth + 1 for a chain too deep to keep
        std::array<Placed, kMaxDepth> chain{};
        bool Still() const;
        void Record();
    };
    std::vector<Holder> holders_;
    std::uint64_t poll_ = 0;
    std::uint64_t versions_ = 0;
    // The last holder asked for in this poll: pieces of one holder tend to come together.
    const GameObject* lastHolder_ = nullptr;
    std::uint64_t lastPoll_ = 0;
    std::uint64_t lastVersion_ = 0;
};

}  // namespace hexfront
