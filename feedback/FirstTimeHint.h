// FirstTimeHint: a hand that shows a new player where to tap. On the first level of a fresh
// install it pulses over the raised tiles (moving from one to the next) until the first tap the
// game takes; and the first time the red base is the only tile the player may take, it pulses over
// the base until that tap. Each showing is remembered once it has been seen, in the store's
// "HintShown" (bit 1: the first tap, bit 2: the red base), so neither ever comes back; a player
// who leaves before tapping sees it again next time.
#pragma once

#include <vector>

namespace hexfront {

class Camera;
class Engine;
class GameManager;
class GameObject;
class Hexagon;
class HexagonController;
class IntStore;
class UIImage;
class UIManager;

class FirstTimeHint {
public:
    static constexpr const char* kStoreKey = "HintShown";
    static constexpr int kFirstTap = 1;
    static constexpr int kRedBase = 2;
    static constexpr double kPulseSeconds = 0.9;   // one press of the hand
    static constexpr double kTileSeconds = 1.8;    // over each raised tile in turn
    static constexpr double kGlideSeconds = 0.35;  // from one to the next

    FirstTimeHint(Engine& engine, GameObject* canvas, const Camera& camera, const GameManager& game,
                  const HexagonController& board, const UIManager& ui, IntStore& store);

    // A tap the game took: a showing it ends is remembered.
    void TapTaken();
    void SetReducedMotion(bool reduced) { reduced_ = reduced; }
    void Update();
    void StopAll();
    bool Showing() const { return showing_ != 0; }
    // The tile the hand points at now (for tests); none while hidden.
    const Hexagon* Target() const { return Showing() ? target_ : nullptr; }

private:
    // Which showing is due now (kFirstTap, kRedBase or 0), with the tiles to point at.
    int Due();
    void Place(double now);

    Engine& engine_;
    const Camera& camera_;  // tiles are projected through it to the interface
    const GameManager& game_;
    const HexagonController& board_;
    const UIManager& ui_;
    IntStore& store_;       // the engine's services'; outlives this
    GameObject* hand_ = nullptr;  // on the canvas; owned by the engine
    UIImage* handImage_ = nullptr;
    GameObject* ring_ = nullptr;  // under the fingertip; on the canvas, owned by the engine
    UIImage* ringImage_ = nullptr;
    std::vector<const Hexagon*> targets_;  // the tiles of the showing due, in board order
    const Hexagon* target_ = nullptr;
    int showing_ = 0;   // the showing on screen, 0 for none
    int seen_ = 0;      // showings that were on screen and wait for the tap that ends them
    int stored_ = 0;    // the showings the store remembers
    bool reduced_ = false;
    double shownSince_ = 0.0;
};

}  // namespace hexfront
