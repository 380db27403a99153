#include "feedback/Feedback.h"

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/Tnt.h"
#include "board/WrapperHexagonController.h"
#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "feedback/Digits.h"
#include "feedback/Motion.h"
#include "feedback/SparkStyles.h"
#include "game/GameManager.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/TextLabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "ui/CameraController.h"
#include "ui/FrameController.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {

// Pool sizes: enough for the busiest moment of a level, taken oldest-first beyond it.
constexpr int kTouchSlots = 6;
constexpr int kFloatingTexts = 8;
constexpr int kWaitingLabels = 10;
constexpr int kSparkBursts = 32;
constexpr int kConfettiBits = 70;

constexpr float kWordSize = 0.75f;     // a crowd word's capitals, world units
constexpr float kAboveCrowd = 1.3f;    // a word starts this far over the head count, clear of it
constexpr double kEarningsPopSeconds = 0.45;
constexpr float kDoorSunk = 0.04f;     // an open door is drawn at this part of its height

const Color kGold{1.0f, 0.85f, 0.25f, 1.0f};
const Color kLoss{1.0f, 0.45f, 0.4f, 1.0f};
const Color kGain{0.55f, 1.0f, 0.5f, 1.0f};

}  // namespace

Feedback& AttachFeedback(Engine& engine, GameScene& scene, FeedbackOptions options) {
    GameObject* object = engine.CreateObject("Feedback");
    Feedback* feedback = object->AddComponent<Feedback>();
    feedback->Build(scene, options);
    return *feedback;
}

void Feedback::Build(GameScene& scene, FeedbackOptions options) {
    scene_ = scene;
    word_.reserve(12);
    Engine& e = engine();
    GameObject* world = e.CreateObject("Feedback World", &gameObject());
    GameObject* canvas = scene.uiRoot;
    touches_ = std::make_unique<TileTouches>(e, world, kTouchSlots);
    floats_ = std::make_unique<FloatingTexts>(e, world, kFloatingTexts);
    counts_ = std::make_unique<HeadCounts>(e, world, *scene.characterController);
    waiting_ = std::make_unique<WaitingLabels>(e, world, *scene.hexagonController, *counts_, kWaitingLabels);
    sparks_ = std::make_unique<Sparks>(e, world, kSparkBursts);
    camera_ = std::make_unique<CameraMotion>(e, *scene.camera);
    // The interface's effects come after every screen, so they are drawn over them.
    flashes_ = std::make_unique<Flashes>(e, world, canvas, *scene.camera);
    banner_ = std::make_unique<Banner>(e, canvas, *scene.camera);
    confetti_ = std::make_unique<Confetti>(e, canvas, *scene.camera, kConfettiBits);
    intro_ = std::make_unique<ScreenIntro>(e, *scene.camera);
    if (options.hint)
        hint_ = std::make_unique<FirstTimeHint>(e, canvas, *scene.camera, *scene.gameManager, *scene.hexagonController,
                                                *scene.uiManager, e.services().store());
    // The level's earnings, under the won screen's total.
    const auto& frames = scene.uiManager->FrameControllers;
    if (static_cast<int>(frames.size()) > UIManager::kWonFrame) {
        if (UIText* total = frames[UIManager::kWonFrame]->SecondCointText) {
            GameObject* o = e.CreateObject("Level Earnings", &total->gameObject());
            o->SetLocalPosition({0.0f, total->fontSize * 1.15f, 0.0f});
            earnings_ = o->AddComponent<UIText>("", total->fontSize * 0.7f);
            earnings_->align = TextAlign::Left;
            earnings_->color = kGain;
            earnings_->text.reserve(12);
            o->SetActive(false);
        }
    }
    Subscribe();
}

void Feedback::Subscribe() {
    Engine& e = engine();
    e.System<Input>().ClickDelivered.Add(this, "Clicked", [this](BoxCollider* c) {
        if (c) Clicked(*c);
    });
    scene_.hexagonController->QueueEditorAction.Add(
        this, "TileClaimed", [this](SpecialHexagonStatusEnum, WhoEnum side, Hexagon* tile) { TileClaimed(side, tile); });
    scene_.gameManager->TileEffectAppliedAction.Add(
        this, "TileEffect",
        [this](SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile) { TileEffect(kind, side, tile); });
    scene_.characterController->SoldierFellAction.Add(
        this, "SoldierFell", [this](Vec3 at, WhoEnum side, bool blast) { SoldierFell(at, side, blast); });
    scene_.gameManager->StageWonAction.Add(this, "StageWon", [this](int stage, bool last) { StageWon(stage, last); });
    scene_.uiManager->FrameShownAction.Add(this, "ScreenShown", [this](int index) { ScreenShown(index); });
}

void Feedback::SetReducedMotion(bool reduced) {
    reduced_ = reduced;
    camera_->SetReducedMotion(reduced);
    banner_->SetReducedMotion(reduced);
    confetti_->SetReducedMotion(reduced);
    intro_->SetReducedMotion(reduced);
    if (hint_) hint_->SetReducedMotion(reduced);
    if (reduced) confetti_->StopAll();
}

// ---- What the game tells ----

void Feedback::TileClaimed(WhoEnum side, Hexagon* tile) {
    // A claim by the player inside a click is that click's tap being taken.
    if (side != WhoEnum::bluePlayer) return;
    tapTaken_ = tile;
    tapTakenFrame_ = engine().frame();
}

void Feedback::Clicked(BoxCollider& collider) {
    auto* tile = collider.gameObject().GetComponent<Hexagon>();
    if (!tile || !tile->meshRenderer) return;
    TextLabel* label = tile->SpecialHexagonStatusText;
    if (tapTaken_ == tile && tapTakenFrame_ == engine().frame()) {
        touches_->Press(tile->gameObject(), *tile->meshRenderer, label);
        Cue(tapCue_);
        if (hint_) hint_->TapTaken();
        return;
    }
    // A tap the game did not take, while the board is played: on a tile still to be claimed, not
    // now. (A press that only dismisses a screen is that screen's.)
    if (scene_.uiManager->CurrentFrameIndex() != UIManager::kPlayFrame || scene_.gameManager->LevelEnded()) return;
    if (tile->HexagonStatus() != HexagonStatusEnum::none || tile == scene_.hexagonController->BaseBlueHexagon()) return;
    touches_->Shake(tile->gameObject(), *tile->meshRenderer, label);
    Cue(notNowCue_);
}

void Feedback::TileEffect(SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile) {
    using K = SpecialHexagonStatusEnum;
    const double now = engine().time();
    switch (kind) {
        case K::x2:
        case K::x3:
            // The crowd grows a second later; the word rises with it.
            for (DueWord& w : dueWords_)
                if (w.at < 0.0) {
                    w = {side, kind == K::x2 ? "x2" : "x3", now + CharacterController::kMultiplySeconds};
                    break;
                }
            break;
        case K::subtract:
            WriteNumber(word_, tile ? tile->SpecialHexagonStatusInfo() : 0, '-');
            ShowCrowdWord(side, word_, kLoss);
            counts_->Pop(side);
            break;
        case K::lejyoner:
            if (tile) waiting_->Fly(*tile, side);
            break;
        case K::tnt:
            if (tile && tile->Dynamite())
                Blast(tile->Dynamite()->gameObject().WorldPosition());
            else if (tile && tile->HavingDynamiteHexagon)
                Blast(tile->HavingDynamiteHexagon->gameObject().WorldPosition());
            break;
        case K::cucumber:
            if (tile) sparks_->Burst(tile->gameObject().WorldPosition() + Vec3{0.0f, 1.0f, 0.0f}, BoxPuff());
            break;
        default:
            break;
    }
}

void Feedback::SoldierFell(Vec3 at, WhoEnum side, bool inBlast) {
    if (inBlast) {
        sparks_->Burst(at + Vec3{0.0f, 0.4f, 0.0f}, Dust());
        return;
    }
    const std::int64_t frame = engine().frame();
    if (frame != sparksFrameIndex_) {
        sparksFrameIndex_ = frame;
        sparksFrame_ = 0;
    }
    if (sparksFrame_ < kHitSparksPerFrame) {
        ++sparksFrame_;
        sparks_->Burst(at + Vec3{0.0f, 0.6f, 0.0f}, HitSparks(side == WhoEnum::redPlayer));
    }
    const double now = engine().time();
    if (lastHitCue_ < 0.0 || now - lastHitCue_ >= kHitCueGapSeconds) {
        lastHitCue_ = now;
        Cue(hitCue_, engine().cosmeticRandom().Range(0.85f, 1.2f), 0.6f);
    }
}

void Feedback::StageWon(int /*stage*/, bool last) {
    banner_->Show(last ? "Victory!" : "Stage clear!");
    Cue(stageClearCue_, 1.0f, 0.8f);
    if (last) {
        coinsWon_ = static_cast<int>(scene_.characterController->CurrentBlueCharacters().size());
        return;
    }
    if (GameObject* door = scene_.hexagonController->IronDoor()) {
        sparks_->Burst(door->WorldPosition() + Vec3{-1.2f, 0.2f, -0.3f}, Dust());
        sparks_->Burst(door->WorldPosition() + Vec3{1.2f, 0.2f, -0.3f}, Dust());
    }
    camera_->GlideStarted(CameraController::kStageDepth, CameraController::kGlideSeconds);
}

void Feedback::ScreenShown(int index) {
    const auto& frames = scene_.uiManager->FrameControllers;
    if (index == UIManager::kStartFrame) {
        // A level was built: whatever played for the last one is over.
        StopAll();
        return;
    }
    if (index != UIManager::kWonFrame && index != UIManager::kLostFrame) {
        intro_->StopAll();
        return;
    }
    GameObject& screen = frames[static_cast<std::size_t>(index)]->gameObject();
    if (auto* panel = screen.GetComponent<UIPanel>()) intro_->Start(*panel);
    if (index == UIManager::kWonFrame) {
        confetti_->Launch();
        Cue(confettiCue_, 1.0f, 0.8f);
        if (earnings_) {
            WriteNumber(earnings_->text, coinsWon_, '+');
            earnings_->gameObject().SetActive(true);
            earningsShown_ = engine().time();
        }
    }
}

// ---- Answers ----

void Feedback::Blast(Vec3 at) {
    flashes_->Flash(at, reduced_);
    sparks_->Burst(at + Vec3{0.0f, 0.3f, 0.0f}, BlastDebris());
    camera_->Shake(0.32f);
}

bool Feedback::CrowdTop(WhoEnum side, Vec3& out) const {
    if (counts_->LabelPosition(side, out)) return true;
    const auto& crowd = side == WhoEnum::redPlayer ? scene_.characterController->CurrentRedCharacters()
                                                   : scene_.characterController->CurrentBlueCharacters();
    if (crowd.empty()) return false;
    out = crowd.front()->gameObject().WorldPosition() + Vec3{0.0f, 2.4f, 0.0f};
    return true;
}

void Feedback::ShowCrowdWord(WhoEnum side, std::string_view word, Color color) {
    Vec3 at;
    if (!CrowdTop(side, at)) return;
    // Over the count as the player sees it: up the screen, whichever way the camera looks.
    const Vec3 up = scene_.camera->EyeRotation().Rotate({0.0f, 1.0f, 0.0f});
    floats_->Show(word, at + up * kAboveCrowd, color, kWordSize, up);
}

void Feedback::DueWords(double now) {
    for (DueWord& w : dueWords_) {
        if (w.at < 0.0 || now < w.at) continue;
        ShowCrowdWord(w.side, w.word, kGold);
        counts_->Pop(w.side);
        w.at = -1.0;
    }
}

// An open door (its height halved by the game) is drawn sunk into the ground, as a gate that has
// opened; a door the game has put back up is drawn whole again.
void Feedback::SinkOpenDoors() {
    for (const WrapperHexagonController* stage : scene_.hexagonController->AllStageObjects()) {
        GameObject* door = stage->IronDoor;
        if (!door) continue;
        auto* gate = door->GetComponentInChildren<MeshRenderer>();
        if (!gate) continue;
        const float open = motion::Clamp01((1.0f - door->localScale().y) / (1.0f - GameManager::kIronDoorHeight));
        const float keep = 1.0f - (1.0f - kDoorSunk) * open;
        const float height = gate->gameObject().LossyScale().y;
        gate->drawScale = {1.0f, keep, 1.0f};
        gate->drawOffset = {0.0f, -0.5f * height * (1.0f - keep), 0.0f};
    }
}

void Feedback::Cue(const Sound& sound, float pitch, float gain) {
    if (scene_.uiManager->SoundEnabled) engine().services().audio().PlayCue(sound, pitch, gain);
}

void Feedback::Update() {
    const double now = engine().time();
    if (engine().services().ReducedMotion() != reduced_) SetReducedMotion(engine().services().ReducedMotion());
    DueWords(now);
    touches_->Update();
    floats_->Update();
    counts_->Update();
    waiting_->Update();
    flashes_->Update();
    camera_->Update();
    banner_->Update();
    confetti_->Update();
    intro_->Update();
    if (hint_) hint_->Update();
    SinkOpenDoors();
    if (earnings_ && earningsShown_ >= 0.0) {
        const float u = motion::Progress(now, earningsShown_, kEarningsPopSeconds);
        const float s = motion::EaseOutBack(u);
        earnings_->gameObject().SetLocalScale({s, s, 1.0f});
        if (u >= 1.0f) earningsShown_ = -1.0;
    }
}

void Feedback::StopAll() {
    touches_->StopAll();
    floats_->StopAll();
    counts_->StopAll();
    waiting_->StopAll();
    sparks_->StopAll();
    flashes_->StopAll();
    camera_->StopAll();
    banner_->StopAll();
    confetti_->StopAll();
    intro_->StopAll();
    if (hint_) hint_->StopAll();
    for (DueWord& w : dueWords_) w.at = -1.0;
    if (earnings_) earnings_->gameObject().SetActive(false);
    earningsShown_ = -1.0;
}

int Feedback::Playing() const {
    int n = touches_->Playing() + floats_->Playing() + counts_->Playing() + waiting_->Playing() +
            sparks_->Playing() + flashes_->Playing() + camera_->Playing() + banner_->Playing() +
            confetti_->Playing() + intro_->Playing() + (earningsShown_ >= 0.0 ? 1 : 0);
    for (const DueWord& w : dueWords_)
        if (w.at >= 0.0) ++n;
    return n;
}

}  // namespace hexfront
