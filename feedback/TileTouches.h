// TileTouches: how a tapped tile answers. A tap the game took presses the tile (it dips, widens
// and glows for a moment while a ring spreads from its rim); a tap it did not take shakes the
// tile from side to side under a passing shadow, a small "not now". Only the drawing moves (the renderer's draw fields
// of the tile's mesh and label): the tile's object, and so its collider and obstacle, stay where
// play put them. A few touches run at once; a tile touched again starts over.
#pragma once

#include <vector>

#include "platform/Material.h"

namespace hexfront {

class Engine;
class GameObject;
class MeshRenderer;
class TextLabel;

class TileTouches {
public:
    static constexpr double kPressSeconds = 0.3;
    static constexpr double kRingSeconds = 0.45;
    static constexpr double kShakeSeconds = 0.34;

    TileTouches(Engine& engine, GameObject* parent, int slots);

    // The tile's object, the renderer that draws it and its label (may be none).
    void Press(GameObject& tile, MeshRenderer& look, TextLabel* label);
    void Shake(GameObject& tile, MeshRenderer& look, TextLabel* label);

    void Update();
    // Ends every touch and gives the tiles their plain look back.
    void StopAll();
    int Playing() const;

private:
    enum class Kind { Press, Shake };
    struct Touch {
        GameObject* tile = nullptr;  // a board tile; owned by the engine
        MeshRenderer* look = nullptr;
        TextLabel* label = nullptr;
        MeshRenderer* ring = nullptr;  // this slot's ring, on its own object
        Kind kind = Kind::Press;
        double start = 0.0;
        bool live = false;
    };

    Touch& SlotFor(GameObject& tile);
    void Start(Touch& touch, Kind kind, GameObject& tile, MeshRenderer& look, TextLabel* label);
    void Finish(Touch& touch);
    void Animate(Touch& touch, double now);

    Engine& engine_;
    Material ringLook_{"TapRing", {1.0f, 0.84f, 0.22f, 1.0f}, MaterialLook::Unlit};
    std::vector<Touch> touches_;
};

}  // namespace hexfront
