// Animator: the animation controller of a figure, driven by boolean parameters ("Run", "Win");
// render/ picks the pose from them.
//
// Every soldier carries one, so the usual few short-named parameters live in the component
// itself; a longer name, or more of them, goes to a list on the heap made when first needed.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace hexfront {

class Animator final : public Component {
public:
    void SetBool(std::string_view name, bool value) {
        if (bool* v = Find(name)) {
            *v = value;
            return;
        }
        for (Inline& p : inline_)
            if (p.name[0] == '\0' && Fits(name)) {
                std::memcpy(p.name.data(), name.data(), name.size());
                p.value = value;
                return;
            }
        if (!more_) more_ = std::make_unique<std::vector<std::pair<std::string, bool>>>();
        more_->emplace_back(name, value);
    }
    bool GetBool(std::string_view name) const {
        const bool* v = const_cast<Animator*>(this)->Find(name);
        return v && *v;
    }

private:
    // A parameter of up to kInlineName characters, its name padded with zeros; an unused one has
    // an empty name (an empty name itself goes to the heap list).
    static constexpr std::size_t kInlineName = 7;
    struct Inline {
        std::array<char, kInlineName> name{};
        bool value = false;
    };
    static bool Fits(std::string_view name) { return !name.empty() && name.size() <= kInlineName; }

    bool* Find(std::string_view name) {
        if (Fits(name))
            for (Inline& p : inline_)
                if (std::memcmp(p.name.data(), name.data(), name.size()) == 0 &&
                    (name.size() == kInlineName || p.name[name.size()] == '\0'))
                    return &p.value;
        if (more_)
            for (auto& [n, v] : *more_)
                if (n == name) return &v;
        return nullptr;
    }

    std::array<Inline, 2> inline_{};
    std::unique_ptr<std::vector<std::pair<std::string, bool>>> more_;  // owned; rarely made
};

}  // namespace hexfront
