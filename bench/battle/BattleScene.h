// BattleScene: a running battle of a chosen size for the benchmarks: two crowds facing each other
// across a narrow gap at the density of a stage, with fresh soldiers marching in from the back
// rows to replace the fallen, so every measured frame fights with the same numbers. The native
// benchmark and the browser's battle page step the same scene, so their frames compare.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Engine.h"

namespace hexfront {

class CharacterController;
class GameObject;
class Hexagon;

class BattleScene {
  public:
    // soldiers split evenly between the sides; the scene is stepped into the fight already.
    explicit BattleScene(int soldiers);

    // One frame of the battle (navigation, contacts, the battle rules and every soldier's frame).
    void Step() { engine.StepFrame(); }
    // Brings both sides back to their size; between measured frames, not part of them.
    void Refill();
    // frames frames, each followed by its refill, in one go.
    void Run(int frames) {
        for (int f = 0; f < frames; ++f) {
            Step();
            Refill();
        }
    }
    std::size_t Alive() const;

    Engine engine;
    CharacterController* crowd = nullptr;  // owned by the engine

  private:
    std::size_t perSide_ = 0;
    std::vector<GameObject*> blueReserve_, redReserve_;  // spawn points of the back rows
    Hexagon* reserveTile_ = nullptr;                     // owned by the engine
};

// Frames a battle runs before it is measured: long enough for every buffer to reach its size.
inline constexpr int kBattleWarmUpFrames = 300;
inline constexpr int kBattleMeasuredFrames = 300;

}  // namespace hexfront
