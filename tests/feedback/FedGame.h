// A headless game with the feedback put on it, its cues and sounds written down, and ways to play
// it a frame at a time.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "crowd/CharacterController.h"
#include "feedback/Feedback.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {

struct FedGame {
    explicit FedGame(GameSetup setup, FeedbackOptions options = {}, bool reducedMotion = false)
        : game(WithFeedback(std::move(setup), options, reducedMotion)) {
        auto audio = std::make_unique<RecordingAudio>();
        sounds = audio.get();
        engine().services().SetAudio(std::move(audio));
    }

    Engine& engine() { return game.engine(); }
    GameScene& scene() { return game.scene(); }
    HexagonController& board() { return *scene().hexagonController; }
    CharacterController& crowd() { return *scene().characterController; }
    UIManager& ui() { return *scene().uiManager; }
    IntStore& store() { return engine().services().store(); }
    const WrapperHexagonController& stage() { return *board().CurrentStage(); }
    Hexagon& tile(int position) {
        const auto& s = stage();
        return position == static_cast<int>(s.hexagons.size()) ? *s.BaseRedHexagon
                                                               : *s.hexagons[static_cast<std::size_t>(position)];
    }
    int Cues(const std::string& name) const {
        return static_cast<int>(std::count(sounds->cues.begin(), sounds->cues.end(), name));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().StepFrame();
    }
    // Plays frames until pred holds or seconds have passed; true if it held.
    bool Until(const std::function<bool()>& pred, double seconds) {
        const double until = engine().time() + seconds;
        while (!pred()) {
            if (engine().time() >= until) return false;
            engine().StepFrame();
        }
        return true;
    }
    // Taps the candidate that pick chooses at every move until the game is over.
    void PlayOut(const std::function<int(const std::vector<int>&)>& pick = {}) {
        for (;;) {
            std::vector<int> tiles = game.NextDecision();
            if (tiles.empty()) return;
            game.Tap(pick ? pick(tiles) : tiles.front());
        }
    }

    Feedback* feedback = nullptr;   // set while the game is built, so declared before it
    RecordingAudio* sounds = nullptr;  // the engine's services own it
    HeadlessGame game;

private:
    // A setup's own attach (a store to prepare, say) runs first.
    GameSetup WithFeedback(GameSetup setup, FeedbackOptions options, bool reducedMotion) {
        setup.attach = [this, options, reducedMotion, before = setup.attach](Engine& engine, GameScene& scene) {
            if (before) before(engine, scene);
            engine.services().SetReducedMotion(reducedMotion);
            feedback = &AttachFeedback(engine, scene, options);
        };
        return setup;
    }
};

}  // namespace hexfront
