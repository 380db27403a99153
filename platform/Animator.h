// Animator: the animation controller of a figure, driven by boolean parameters ("Run", "Win");
// render/ picks the pose from them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace hexfront {

class Animator final : public Component {
public:
    void SetBool(const std::string& name, bool value) {
        for (auto& [n, v] : params_)
            if (n == name) {
                v = value;
                return;
            }
        params_.emplace_back(name, value);
    }
    bool GetBool(const std::string& name) const {
        for (const auto& [n, v] : params_)
            if (n == name) return v;
        return false;
    }

private:
    std::vector<std::pair<std::string, bool>> params_;
};

}  // namespace hexfront
