// RedBaseMarker: shows the player that the red base may be claimed now.
//
// Candidate tiles say "tap me" by rising in the player's blue; the red base never rises (its
// height is the board's to keep), so while the board reports it as one of the player's
// candidates a blue tile of the same look hovers over it, bobbing, above a blue spot that swells
// and shrinks on the base. The marker only reads the board and moves its own objects; it changes
// nothing of play and draws no random number.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class GameObject;
class HexagonController;

class RedBaseMarker : public Component {
public:
    static constexpr double kPulseSeconds = 0.8;   // one bob up and down
    static constexpr float kBaseTop = 0.3f;        // the base platform's height
    static constexpr float kHover = 0.25f;         // the beacon's lowest point above the base
    static constexpr float kBob = 0.6f;
    static constexpr float kBeaconWidth = 1.05f;   // of a tile's width
    static constexpr float kBeaconThickness = 1.2f;  // of a tile's height at rest
    static constexpr float kSpotWidth = 1.35f;     // the spot's width at its smallest
    static constexpr float kSpotSwell = 0.45f;     // and how much wider it grows
    static constexpr float kSpotThickness = 0.08f;
    static constexpr float kTowardsBoard = 0.5f;   // from the base's middle, over the way in

    // Scene-set: the board it reads (an object of the scene), and the beacon and the spot it
    // shows, children of `shown`, a child of this object; all owned by the engine.
    const HexagonController* board = nullptr;
    GameObject* shown = nullptr;
    GameObject* beacon = nullptr;
    GameObject* spot = nullptr;

    // The marker is up: the player sees the red base marked as a candidate.
    bool Shown() const;

    void Update() override;
};

}  // namespace hexfront
