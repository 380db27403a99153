// GameRecorder: what a front end keeps of the run it shows, so a game played in a browser or a
// window can be played again headless: the level's trace digest, as the headless tool keeps it,
// and the replay of the run (see Replay.h).
//
// It takes note of the seed, the stored integers and the level texts when it is made, before the
// first frame; it hears what the pointer did (as the input decided it: presses, tile clicks,
// buttons fired) and every level creation, with the random state at that moment. Only these few
// numbers a tap are kept, and at most Replay::kMaxInputs of them.
#pragma once

#include <cstdint>
#include <string>

#include "app/player/Replay.h"
#include "app/player/TraceRecorder.h"

namespace hexfront {

class Engine;
class GameManager;
class HexagonController;
class UIManager;
class CharacterController;
struct GameScene;

class GameRecorder {
public:
    // The engine's services must be set; the scene not built yet.
    explicit GameRecorder(Engine& engine);
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    // From the scene builder's step before the game controller wires itself.
    void Attach(GameScene& scene);
    // After every frame the front end steps.
    void AfterFrame() { trace_.AfterFrame(); }

    // The run so far, its end as things stand after the last frame.
    Replay TakeReplay();
    std::string ReplayText() { return ReplayToJson(TakeReplay()); }
    // How far the level being played has come (frame, result, counts, coins, trace digest).
    ReplayEnd Now();

private:
    void Note(ReplayInput input);

    Engine& engine_;
    TraceRecorder trace_;  // digest only
    Replay replay_;
    bool full_ = false;  // the inputs reached their bound; later ones are not kept
    // The scene's controllers; objects of the engine, not owned.
    GameManager* gameManager_ = nullptr;
    HexagonController* board_ = nullptr;
    UIManager* ui_ = nullptr;
    CharacterController* crowd_ = nullptr;
};

}  // namespace hexfront
