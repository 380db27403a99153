// RedBaseMarker: shows the player that the red base may be claimed now.
//
// Candidate tiles say "tap me" by rising in the player's blue; the red base never rises (its
// height is the board's to keep), so while the board reports it as one of the player's
// candidates a blue tile of the same look hovers over it, bobbing and swelling. The marker only
// reads the board and moves its own object; it changes nothing of play and draws no random number.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class GameObject;
class HexagonController;

class RedBaseMarker : public Component {
public:
    static constexpr double kPulseSeconds = 0.9;   // one bob up and down
    static constexpr float kHoverHeight = 0.55f;   // the beacon's lowest point above the base
    static constexpr float kBobHeight = 0.35f;
    static constexpr float kWidth = 0.85f;         // of a tile's width
    static constexpr float kSwell = 0.12f;         // of its width, at the top of a bob
    static constexpr float kThickness = 0.6f;      // of a tile's height
    static constexpr float kTowardsBoard = 0.6f;   // from the base's middle, over the way in

    // Scene-set: the board it reads (an object of the scene) and the beacon it shows, a child of
    // this object; both owned by the engine.
    const HexagonController* board = nullptr;
    GameObject* beacon = nullptr;

    // The beacon is up: the player sees the red base marked as a candidate.
    bool Shown() const;

    void Update() override;
};

}  // namespace hexfront
