#include "app/player/HeadlessGame.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/player/TraceRecorder.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "crowd/CharacterController.h"
#include "game/GameManager.h"
#include "level/LayoutChoice.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TextResources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {

// The shipped texts, with one level's text replaced by a file's.
class OverlayTextResources : public TextResources {
public:
    OverlayTextResources(std::unique_ptr<TextResources> base, std::string name, std::string text)
        : base_(std::move(base)), name_(std::move(name)), text_(std::move(text)) {}
    std::optional<std::string> Load(const std::string& name, std::string& problem) const override {
        if (name == name_) return text_;
        return base_->Load(name, problem);
    }

private:
    std::unique_ptr<TextResources> base_;
    std::string name_;
    std::string text_;
};

// The layout the game plays for a level number, as it would reach it.
int LayoutOfLevel(int level) {
    if (!IsDrawnLevel(level)) return level - 1;
    Random scratch;
    return DrawLayout(level, scratch);
}

// A screen point with no collider or button under it, for a press that only the interface should see.
constexpr Vec2 kEmptyScreenPoint{540.0f, 1880.0f};

}  // namespace

HeadlessGame::HeadlessGame(const GameSetup& setup)
    : engine_(std::make_unique<Engine>(setup.seed)),
      trace_(std::make_unique<TraceRecorder>(*engine_, setup.trace)),
      afterFrame_(setup.afterFrame) {
    Configure(setup);
    trace_->WatchServices();
    if (setup.beforeScene) setup.beforeScene(*engine_);
    scene_ = std::make_unique<GameScene>(BuildGameScene(*engine_, [this, &setup](GameScene& scene) {
        trace_->WatchControllers(scene);
        if (setup.beforeWiring) setup.beforeWiring(scene);
        scene.hexagonController->ChangedCheckpointAction.Add(
            this, "stage start", [this](Vec3, Vec3, int, int) {
                pendingStageStart_ = scene_ ? scene_->hexagonController->CurrentWrapperHexagon() : 0;
            });
        auto ended = [this] { pendingStageEnd_ = true; };
        // Heard before the game reacts, so a battle is counted when it begins, not again when
        // the board reports the same meeting of the fronts once more.
        scene.hexagonController->FightStartedAction.Add(this, "battle", [this] {
            if (!scene_ || scene_->characterController->IsFight()) return;
            if (StageRecord* record = RecordOfStage(CurrentStage())) ++record->battles;
        });
        scene.hexagonController->WinAction.Add(this, "base win", [this] {
            if (!scene_) return;
            if (StageRecord* record = RecordOfStage(CurrentStage())) ++record->baseWins;
        });
        scene.hexagonController->WinAction.Add(this, "stage end", ended);
        scene.hexagonController->FailAction.Add(this, "stage end", ended);
        scene.characterController->WinAction.Add(this, "stage end", ended);
        scene.characterController->FailAction.Add(this, "stage end", ended);
        WatchFeatures(scene);
        scene.gameManager->LevelCreating.Add(this, "level start", [this] { BeginLevel(); });
    }));
    if (setup.attach) setup.attach(*engine_, *scene_);
    outcome_.level = setup.level;
    outcome_.layout = LayoutOfLevel(setup.level);
    // The first frame runs the start hooks: the switches are read and the level is built.
    if (setup.stepFirstFrame) Step();
}

void HeadlessGame::BeginLevel() {
    outcome_.stages.clear();
    outcome_.features.clear();
    pendingStageStart_.reset();
    pendingStageEnd_ = false;
    endedStage_ = -1;
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::WatchFeatures(GameScene& scene) {
    HexagonController* board = scene.hexagonController;
    std::set<std::string>& features = outcome_.features;
    board->QueueEditorAction.Add(this, "features", [&features](SpecialHexagonStatusEnum kind, WhoEnum, Hexagon*) {
        if (kind != SpecialHexagonStatusEnum::none) features.insert(std::string("claimed ") + ToString(kind));
    });
    board->ChangedCheckpointAction.Add(this, "features", [board, &features](Vec3, Vec3, int, int) {
        const WrapperHexagonController* stage = board->CurrentStage();
        if (!stage) return;
        for (const Hexagon* tile : stage->hexagons)
            if (tile->SpecialHexagonStatus() == SpecialHexagonStatusEnum::black) features.insert("black tiles");
    });
    CharacterController* crowd = scene.characterController;
    crowd->CheckPointFightStarted.Add(this, "features", [&features] { features.insert("defenders fought"); });
    crowd->PauseTheExplosionAction.Add(this, "features", [&features] { features.insert("explosion"); });
}

void HeadlessGame::Configure(const GameSetup& setup) {
    Services& services = engine_->services();
    if (setup.dataDir) {
        std::error_code ec;  // a folder that cannot be made shows as failed saves
        std::filesystem::create_directories(*setup.dataDir, ec);
        services.SetStore(std::make_unique<FileIntStore>(*setup.dataDir));
        services.eventLog().SetFile(*setup.dataDir / "events.jsonl");
    }
    // The game starts at the asked level: its numbers are what a player who reached it has stored.
    IntStore& store = services.store();
    if (setup.storedIntegers) {
        for (const auto& [key, value] : *setup.storedIntegers) store.SetInt(key, value);
    } else if (!setup.firstRun) {
        store.SetInt(kLevelTextOfNumberKey, setup.level);
        store.SetInt(kLevelDataCountKey,
                     IsDrawnLevel(setup.level) ? kFirstDrawnLayout : setup.level - 1);
    }

    std::unique_ptr<TextResources> texts = std::make_unique<FolderTextResources>(
        setup.assetsDir ? *setup.assetsDir : DefaultAssetsFolder());
    if (setup.layoutText)
        texts = std::make_unique<OverlayTextResources>(
            std::move(texts), LevelResourceName(LayoutOfLevel(setup.level)), *setup.layoutText);
    services.SetResources(std::move(texts));
}

// ---- Frames ----

void HeadlessGame::Step() {
    engine_->StepFrame();
    AfterFrame();
}

void HeadlessGame::AfterFrame() {
    trace_->AfterFrame();
    if (afterFrame_) afterFrame_();
    const CrowdCounts now = Counts();
    outcome_.peakBlue = std::max(outcome_.peakBlue, now.blue);
    outcome_.peakRed = std::max(outcome_.peakRed, now.red + now.defenders);
    if (pendingStageStart_) {
        outcome_.stages.push_back({*pendingStageStart_, now, std::nullopt});
        pendingStageStart_.reset();
    }
    if (pendingStageEnd_) {
        pendingStageEnd_ = false;
        if (!outcome_.stages.empty() && endedStage_ != outcome_.stages.back().index) {
            endedStage_ = outcome_.stages.back().index;
            outcome_.stages.back().end = now;
            ++stageEnds_;
        }
    }
}

// The record of a stage that was reached (the last one with that index).
StageRecord* HeadlessGame::RecordOfStage(int index) {
    for (auto it = outcome_.stages.rbegin(); it != outcome_.stages.rend(); ++it)
        if (it->index == index) return &*it;
    return nullptr;
}

CrowdCounts HeadlessGame::Counts() const {
    const CharacterController& crowd = *scene_->characterController;
    return {static_cast<int>(crowd.CurrentBlueCharacters().size()),
            static_cast<int>(crowd.CurrentRedCharacters().size()),
            static_cast<int>(crowd.CurrentCheckpointRedCharacters().size())};
}

bool HeadlessGame::Over() const {
    const int shown = scene_->uiManager->CurrentFrameIndex();
    if (!scene_->uiManager->CurrentFrame()) return false;
    if (shown == UIManager::kWonFrame || shown == UIManager::kLostFrame) return true;
    return engine_->time() - levelStartTime_ >= kMaxSeconds ||
           engine_->time() - lastTapTime_ >= kMaxStallSeconds || !scene_->gameManager->LevelProblem().empty();
}

bool HeadlessGame::Lost() const { return scene_->hexagonController->IsFail; }

// ---- The player's taps ----

int HeadlessGame::CurrentStage() const { return scene_->hexagonController->CurrentWrapperHexagon(); }

// Position one past the last tile is the red base, which the player claims to win the stage when
// the front has reached it without a fight.
Hexagon* HeadlessGame::TileAt(int position) const {
    const WrapperHexagonController* stage = scene_->hexagonController->CurrentStage();
    if (!stage || position < 0) return nullptr;
    if (position == static_cast<int>(stage->hexagons.size())) return stage->BaseRedHexagon;
    if (position > static_cast<int>(stage->hexagons.size())) return nullptr;
    return stage->hexagons[static_cast<std::size_t>(position)];
}

int HeadlessGame::PositionOf(const WrapperHexagonController& stage, const Hexagon* tile) {
    const auto at = std::find(stage.hexagons.begin(), stage.hexagons.end(), tile);
    return static_cast<int>(at - stage.hexagons.begin());  // the red base: one past the last
}

SpecialHexagonStatusEnum HeadlessGame::KindAt(int position) const {
    const Hexagon* tile = TileAt(position);
    return tile ? tile->SpecialHexagonStatus() : SpecialHexagonStatusEnum::none;
}

// The start screen takes the press that leaves it, so the player presses it once, as a finger
// would, before its first move; the play screen shows long before the first tiles have risen.
void HeadlessGame::LeaveStartScreen() {
    const UIManager& ui = *scene_->uiManager;
    if (startPressed_ || !ui.CurrentFrame() || ui.CurrentFrameIndex() != UIManager::kStartFrame || !ui.OneClickable)
        return;
    startPressed_ = true;
    Input& input = engine_->System<Input>();
    input.QueuePointerDown(kEmptyScreenPoint);
    input.QueuePointerUp(kEmptyScreenPoint);
}

std::vector<int> HeadlessGame::NextDecision(bool untilStageEnd) {
    std::vector<int> positions;
    LeaveStartScreen();
    while (!Over() && !(untilStageEnd && stageEnds_ != stageEndsSeen_)) {
        const WrapperHexagonController* stage = scene_->hexagonController->CurrentStage();
        if (stage && !scene_->gameManager->LevelEnded()) {
            for (const Hexagon* tile : scene_->hexagonController->TappableTiles())
                positions.push_back(PositionOf(*stage, tile));
            if (!positions.empty()) break;
        }
        Step();
    }
    stageEndsSeen_ = stageEnds_;
    return positions;
}

bool HeadlessGame::Tap(int position) {
    Hexagon* tile = TileAt(position);
    if (!tile || Over()) return false;
    PressTile(*tile);
    Step();
    const bool taken = scene_->hexagonController->OneRun;
    if (taken) lastTapTime_ = engine_->time();
    return taken;
}

// Through the pointer, at the top of the tile, as a finger would; where another collider stands
// in front of the tile, the press and the click on the tile are given straight to the input.
void HeadlessGame::PressTile(Hexagon& tile) {
    Input& input = engine_->System<Input>();
    if (const std::optional<Vec2> pixel = PixelOf(tile)) {
        input.QueuePointerDown(*pixel);
        input.QueuePointerUp(*pixel);
        return;
    }
    input.QueuePress();
    // A screen that takes every tap keeps the click from the tile, as it keeps a finger's.
    if (tile.BoxColider && !engine_->System<UISystem>().CoveringPanel()) input.QueueClick(*tile.BoxColider);
}

std::optional<Vec2> HeadlessGame::PixelOf(const Hexagon& tile) {
    Input& input = engine_->System<Input>();
    Camera* camera = input.MainCamera();
    if (!camera || !tile.BoxColider) return std::nullopt;
    const Vec3 world = tile.gameObject().WorldPosition();
    const float top =
        (Hexagon::kColliderCenter.y + Hexagon::kColliderSize.y * 0.5f) * tile.gameObject().localScale().y;
    for (float dz : {0.0f, -0.3f, 0.3f}) {
        const Vec3 p = camera->WorldToScreenPoint({world.x, world.y + top, world.z + dz});
        const Vec2 pixel{p.x, p.y};
        if (p.z > 0.0f && input.ColliderAt(pixel) == tile.BoxColider) return pixel;
    }
    return std::nullopt;
}

std::optional<Vec2> HeadlessGame::TilePixel(int position) {
    const Hexagon* tile = TileAt(position);
    return tile ? PixelOf(*tile) : std::nullopt;
}

bool HeadlessGame::PressButton(const std::string& path) {
    for (const auto& object : engine_->objects()) {
        auto* button = object->GetComponent<UIButton>();
        if (!button || !button->IsActiveAndEnabled() || !button->interactable || UISystem::PathOf(*button) != path)
            continue;
        const UIRect* rect = button->Rect();
        if (!rect) return false;
        Input& input = engine_->System<Input>();
        input.QueuePointerDown(rect->Center());
        input.QueuePointerUp(rect->Center());
        Step();
        return true;
    }
    return false;
}

// ---- The end ----

bool HeadlessGame::CoinsFlying() const {
    for (const GameObject* coin : scene_->uiManager->InstantiatedCoins())
        if (coin->activeSelf()) return true;
    return false;
}

GameOutcome HeadlessGame::Finish(std::vector<Decision> decisions) {
    while (!Over()) Step();
    // The won screen comes 2 s after the win; the last coins may still be in the air.
    const double landBy = engine_->time() + 5.0;
    while (CoinsFlying() && engine_->time() < landBy) Step();
    GameOutcome outcome = Summarize("unfinished");
    outcome.decisions = std::move(decisions);
    return outcome;
}

GameOutcome HeadlessGame::Summarize(const std::string& resultWhilePlaying) {
    const UIManager& ui = *scene_->uiManager;
    const GameManager& game = *scene_->gameManager;
    outcome_.problem = game.LevelProblem();
    outcome_.level = game.LevelTextOfNumber();
    outcome_.layout = game.LevelDataCount();
    if (!outcome_.problem.empty())
        outcome_.result = "unbuilt";
    else if (ui.CurrentFrameIndex() == UIManager::kWonFrame)
        outcome_.result = "won";
    else if (ui.CurrentFrameIndex() == UIManager::kLostFrame)
        outcome_.result = "lost";
    else
        outcome_.result = resultWhilePlaying;
    outcome_.coins = ui.NumberOfCoin;
    outcome_.seconds = engine_->time();
    outcome_.frames = engine_->frame();
    if (!outcome_.stages.empty())
        outcome_.features.insert("reached stage " + std::to_string(outcome_.stages.back().index + 1));
    outcome_.atEnd = Counts();
    outcome_.blueAtEnd = outcome_.atEnd.blue;
    outcome_.failedSaves = engine_->services().store().failedWrites();
    outcome_.saveProblem = engine_->services().store().writeProblem();
    outcome_.traceSha256 = trace_->CurrentDigest();
    return outcome_;
}

bool HeadlessGame::PlayOn() {
    const UIManager& ui = *scene_->uiManager;
    const bool won = ui.CurrentFrame() && ui.CurrentFrameIndex() == UIManager::kWonFrame;
    const bool lost = ui.CurrentFrame() && ui.CurrentFrameIndex() == UIManager::kLostFrame;
    const UIButton* button = won ? scene_->screens.nextLevelButton : lost ? scene_->screens.restartButton : nullptr;
    if (!button) return false;
    outcome_ = GameOutcome{};
    BeginLevel();
    if (!PressButton(UISystem::PathOf(*button))) return false;
    levelStartTime_ = lastTapTime_ = engine_->time();
    return true;
}

}  // namespace hexfront
