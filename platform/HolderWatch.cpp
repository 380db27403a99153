/*
 * Gives each holder a version by comparing its recorded chain of transforms and parents with the
 * present one. VersionOf does this at the first question in a poll and answers later ones from the
 * result, so NewPoll must come first for a move to be seen.
 */
#include "platform/HolderWatch.h"

#include <algorithm>
#include <cstring>

#include "platform/GameObject.h"

namespace hexfront {

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

std::uint64_t HolderWatch::VersionOf(const GameObject& holder) {
    if (&holder == lastHolder_ && lastPoll_ == poll_) return lastVersion_;
    Holder* h = nullptr;
    for (Holder& known : holders_)
        if (known.object == &holder) h = &known;
    if (!h) {
        holders_.push_back(Holder{&holder});
        h = &holders_.back();
    }
    if (h->askedPoll != poll_) {
        h->askedPoll = poll_;
        // Version 0 means never recorded, as the first one given out is 1.
        if (!h->version || !h->Still()) {
            h->Record();
            h->version = ++versions_;
        }
    }
    lastHolder_ = &holder;
    lastPoll_ = poll_;
    lastVersion_ = h->version;
    return h->version;
}

// Call it after the poll's questions: a holder not asked about yet would be dropped and return
// with a new version.
void HolderWatch::ForgetUnasked() {
    std::erase_if(holders_, [this](const Holder& h) { return h.askedPoll != poll_; });
    lastHolder_ = nullptr;
}

bool HolderWatch::Holder::Still() const {
    if (depth > kMaxDepth) return false;
    const GameObject* a = object;
    for (int i = 0; i < depth; ++i, a = a->parent()) {
        const Placed& was = chain[static_cast<std::size_t>(i)];
        // The parent is compared before the loop steps up to it, so the walk stays on the recorded
        // chain.
        if (!SameBits(was.position, a->localPosition) ||
            !SameBits(was.rotation, a->localRotation) || !SameBits(was.scale, a->localScale) ||
            was.parent != a->parent())
            return false;
    }
    return true;
}

void HolderWatch::Holder::Record() {
    depth = 0;
    for (const GameObject* a = object; a; a = a->parent()) {
        // Eight objects fit; a ninth sets the depth to 9, which Still refuses.
        if (depth == kMaxDepth) {
            depth = kMaxDepth + 1;
            return;
        }
        chain[static_cast<std::size_t>(depth++)] = {a->localPosition, a->localRotation,
                                                    a->localScale, a->parent()};
    }
}

}  // namespace hexfront
