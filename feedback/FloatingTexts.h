// FloatingTexts: short words in the world that rise from where something happened and fade: "x2"
// over a crowd that doubles, "-5" over one that loses soldiers. A small pool of world labels,
// the oldest taken again when all are up.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class Engine;
class GameObject;
class TextLabel;

class FloatingTexts {
public:
    static constexpr double kSeconds = 1.1;
    static constexpr float kRise = 1.6f;  // world units over its life

    FloatingTexts(Engine& engine, GameObject* parent, int labels);

    // size: world height of its capitals once it has popped up; up: the way it rises (the
    // camera's up, so it goes up the screen however steeply the camera looks down).
    void Show(std::string_view text, Vec3 at, Color color, float size, Vec3 up = {0.0f, 1.0f, 0.0f});
    void Update();
    void StopAll();
    int Playing() const;

private:
    struct Floating {
        TextLabel* label = nullptr;  // on its own object, owned by the engine
        Vec3 from{};
        Vec3 up{};
        Color color{};
        float size = 0.0f;
        double start = 0.0;
        bool live = false;
    };
    void Animate(Floating& f, double now);

    Engine& engine_;
    std::vector<Floating> pool_;
    std::size_t next_ = 0;
};

}  // namespace hexfront
