// HeadCounts: the kings' head-count labels as the player sees them. The number counts up or down
// to the crowd's size over a fraction of a second instead of jumping, and pops (swells and
// settles) when a multiplier, a subtract tile or joining soldiers change it at a stroke. The
// game's own label on the king stays as it is, only left undrawn while this label, in its place
// and of its size, shows the counting number; it is drawn again as soon as it is not covered.
#pragma once

#include <array>

#include "common/WhoEnum.h"

namespace hexfront {

class CharacterController;
class Engine;
class GameObject;
class TextLabel;
struct Vec3;

class HeadCounts {
public:
    static constexpr double kCountSeconds = 0.45;  // a jump of many
    static constexpr double kStepSeconds = 0.15;   // a few at a time, as in a battle
    static constexpr double kPopSeconds = 0.38;

    HeadCounts(Engine& engine, GameObject* parent, const CharacterController& crowd);

    // The side's number swells now (or, with a delay, when something flying into it arrives) and
    // holds its old value until then.
    void Pop(WhoEnum side, double delaySeconds = 0.0);
    // Where the side's label is drawn; false while the side shows none.
    bool LabelPosition(WhoEnum side, Vec3& out) const;
    // The number the side's label shows now (for tests); -1 while it shows none.
    int Shown(WhoEnum side) const;

    void Update();
    // Lets the game's labels be drawn again and forgets every count.
    void StopAll();
    int Playing() const;

private:
    struct Count {
        TextLabel* label = nullptr;      // ours, on its own object; owned by the engine
        TextLabel* covered = nullptr;    // the king's label we stand in for; not owned
        float shown = 0.0f;              // the number drawn now
        float from = 0.0f;
        int target = -1;                 // the crowd size being counted to; -1 before any
        double countStart = 0.0;
        double countSeconds = 0.0;
        double popAt = -1.0;             // when the pop begins; -1 for none
        int written = -1;                // the number in label->text
    };
    Count& Of(WhoEnum side) { return counts_[side == WhoEnum::redPlayer ? 1 : 0]; }
    const Count& Of(WhoEnum side) const { return counts_[side == WhoEnum::redPlayer ? 1 : 0]; }
    void UpdateSide(WhoEnum side, double now);
    void Uncover(Count& count);

    Engine& engine_;
    const CharacterController& crowd_;  // owned by the engine
    std::array<Count, 2> counts_{};     // blue, red
};

}  // namespace hexfront
