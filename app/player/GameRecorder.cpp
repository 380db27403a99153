/*
 * Builds up a replay from engine events while a game runs. The constructor stores the starting
 * conditions, then Attach hooks handlers that stamp what they hear with the engine's frame number
 * and pass inputs to Note, which keeps them in order of arrival. Now reads the current state from
 * the scene's controllers, and TakeReplay joins it to a copy of what was gathered.
 */
#include "app/player/GameRecorder.h"

#include "app/player/TilePlace.h"
#include "board/Hexagon.h"
#include "crowd/CharacterController.h"
#include "game/GameManager.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/UISystem.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {

GameRecorder::GameRecorder(Engine& engine) : engine_(engine), trace_(engine, nullptr) {
    Services& services = engine.services();
    replay_.seed = engine.seed();
    replay_.levelTextsSha256 = LevelTextsDigest(services.resources());
    // A key the store lacks is left out, so the replay can tell an unset key from a stored zero.
    for (const std::string& key : ReplayStoreKeys())
        if (services.store().HasKey(key)) replay_.store.emplace_back(key, services.store().GetInt(key));
    trace_.WatchServices();
}

void GameRecorder::Attach(GameScene& scene) {
    trace_.WatchControllers(scene);
    gameManager_ = scene.gameManager;
    board_ = scene.hexagonController;
    ui_ = scene.uiManager;
    crowd_ = scene.characterController;

    Input& input = engine_.System<Input>();
    input.PointerPressed.Add(this, "replay", [this] { Note(ReplayInput::Pressed(engine_.frame())); });
    input.ColliderClicked.Add(this, "replay", [this](BoxCollider* collider) {
        // Only tiles take clicks; a click that lands on no stage of the board does nothing there.
        const auto place = PlaceOf(*board_, collider->gameObject().GetComponent<Hexagon>());
        if (place) Note(ReplayInput::Clicked(engine_.frame(), place->stage, place->position));
    });
    engine_.System<UISystem>().ButtonFired.Add(this, "replay", [this](UIButton* button) {
        Note(ReplayInput::Fired(engine_.frame(), UISystem::PathOf(*button)));
    });
    // Each creation overwrites the last, so the replay describes the newest level, while inputs
    // from earlier levels stay in the list.
    gameManager_->LevelCreating.Add(this, "replay", [this] {
        replay_.level = {gameManager_->LevelTextOfNumber(), gameManager_->LevelDataCount(), engine_.frame(),
                         engine_.random().GetState()};
    });
}

void GameRecorder::Note(ReplayInput input) {
    // The test comes before the append: with a bound of 3, the third input is kept and the fourth
    // sets full_, so exactly 3 inputs still count as complete.
    if (replay_.inputs.size() >= Replay::kMaxInputs) {
        full_ = true;
        return;
    }
    replay_.inputs.push_back(std::move(input));
}

ReplayEnd GameRecorder::Now() {
    ReplayEnd end;
    end.frame = engine_.frame();
    end.result = "playing";
    // Before Attach the controllers are null; the result then stays "playing" and the counts and
    // coins keep their defaults.
    if (ui_ && ui_->CurrentFrame()) {
        if (ui_->CurrentFrameIndex() == UIManager::kWonFrame) end.result = "won";
        if (ui_->CurrentFrameIndex() == UIManager::kLostFrame) end.result = "lost";
    }
    if (crowd_)
        end.left = {static_cast<int>(crowd_->CurrentBlueCharacters().size()),
                    static_cast<int>(crowd_->CurrentRedCharacters().size()),
                    static_cast<int>(crowd_->CurrentCheckpointRedCharacters().size())};
    if (ui_) end.coins = ui_->NumberOfCoin;
    end.traceSha256 = trace_.CurrentDigest();
    return end;
}

Replay GameRecorder::TakeReplay() {
    // Working on a copy leaves the recording untouched, so it can go on and be taken again later.
    Replay replay = replay_;
    replay.complete = !full_;
    replay.end = Now();
    return replay;
}

}  // namespace hexfront
