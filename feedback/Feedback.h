// Feedback: the game's answer to every action, on the presentation side only. It hears what
// happened from the events the game raises (a tap delivered, a tile's effect applied, a soldier
// fallen, a stage won, a screen shown) and answers within the frame: a pressed or shaken tile, a
// rising "x2" and a counting head count, a lejyoner label flying into the crowd, sparks where
// soldiers meet, a blast's flash, debris and shake, a door that sinks and a banner, confetti and
// the level's earnings, result screens that dim and slide in, a first-time hint, and a sound cue
// for each behind the sound switch.
//
// It never changes play: it reads the controllers, draws through its own pooled objects and the
// renderer's draw-only fields, writes nothing play reads (the one store key it keeps, the hint's,
// is its own), and draws its randomness from the engine's cosmetic generator. Every object is made
// when it is attached, so a steady frame allocates nothing, and a new level ends every effect.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/HexagonKinds.h"
#include "common/WhoEnum.h"
#include "feedback/Banner.h"
#include "feedback/CameraMotion.h"
#include "feedback/Confetti.h"
#include "feedback/FirstTimeHint.h"
#include "feedback/Flashes.h"
#include "feedback/FloatingTexts.h"
#include "feedback/HeadCounts.h"
#include "feedback/ScreenIntro.h"
#include "feedback/Sparks.h"
#include "feedback/TileTouches.h"
#include "feedback/WaitingLabels.h"
#include "platform/Component.h"
#include "platform/Services.h"
#include "platform/Vec3.h"
#include "scene/GameScene.h"

namespace hexfront {

class BoxCollider;
class Hexagon;
class UIText;

struct FeedbackOptions {
    // The first-time hint (a headless comparison of traces leaves it out: it keeps a store key).
    bool hint = true;
};

class Feedback : public Component {
public:
    static constexpr double kHitCueGapSeconds = 0.07;  // the most battle hits a cue plays for

    // Use AttachFeedback; the parts need the scene and are made there.
    Feedback() = default;

    void Update() override;

    // Follows the device's wish for less motion (the services say it): no shake and no confetti,
    // shorter glides and slides.
    bool ReducedMotion() const { return reduced_; }

    // Effects playing now (each shower, flight, count or burst is one).
    int Playing() const;
    bool HintShowing() const { return hint_ && hint_->Showing(); }

    // The parts, for tests.
    const TileTouches& Touches() const { return *touches_; }
    const FloatingTexts& Floats() const { return *floats_; }
    const HeadCounts& Counts() const { return *counts_; }
    const WaitingLabels& Waiting() const { return *waiting_; }
    const Sparks& SparkBursts() const { return *sparks_; }
    const Confetti& ConfettiShower() const { return *confetti_; }
    const Banner& StageBanner() const { return *banner_; }
    const FirstTimeHint* Hint() const { return hint_.get(); }
    const CameraMotion& CameraMoves() const { return *camera_; }
    const UIText* Earnings() const { return earnings_; }

private:
    friend Feedback& AttachFeedback(Engine& engine, GameScene& scene, FeedbackOptions options);
    void Build(GameScene& scene, FeedbackOptions options);
    void SetReducedMotion(bool reduced);
    void Subscribe();

    // What the game tells.
    void Clicked(BoxCollider& collider);
    void TileClaimed(WhoEnum side, Hexagon* tile);
    void TileEffect(SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile);
    void SoldierFell(Vec3 at, WhoEnum side, bool inBlast);
    void StageWon(int stage, bool last);
    void ScreenShown(int index);

    // Answers.
    void Blast(Vec3 at);
    void ShowCrowdWord(WhoEnum side, std::string_view word, Color color);
    bool CrowdTop(WhoEnum side, Vec3& out) const;
    void DueWords(double now);
    void SinkOpenDoors();
    void Cue(const Sound& sound, float pitch = 1.0f, float gain = 1.0f);
    void StopAll();

    GameScene scene_;  // the scene this answers; its parts are owned by the engine
    std::unique_ptr<TileTouches> touches_;
    std::unique_ptr<FloatingTexts> floats_;
    std::unique_ptr<HeadCounts> counts_;
    std::unique_ptr<WaitingLabels> waiting_;
    std::unique_ptr<Sparks> sparks_;
    std::unique_ptr<Flashes> flashes_;
    std::unique_ptr<CameraMotion> camera_;
    std::unique_ptr<Banner> banner_;
    std::unique_ptr<Confetti> confetti_;
    std::unique_ptr<ScreenIntro> intro_;
    std::unique_ptr<FirstTimeHint> hint_;  // none when left out
    UIText* earnings_ = nullptr;          // on the won screen, beside its total; owned by the engine
    double earningsShown_ = -1.0;

    // A multiplier's word waits for the growth, a second after the claim.
    struct DueWord {
        WhoEnum side = WhoEnum::none;
        const char* word = "";
        double at = -1.0;
    };
    std::array<DueWord, 4> dueWords_{};

    const Hexagon* tapTaken_ = nullptr;   // the tile a tap claimed in this frame
    std::int64_t tapTakenFrame_ = -1;
    int sparksFrame_ = 0;                 // hit sparks started in the frame below
    std::int64_t sparksFrameIndex_ = -1;
    double lastHitCue_ = -1.0;
    int coinsWon_ = 0;
    std::string word_;                    // scratch for a word with a number in it
    bool reduced_ = false;

    Sound tapCue_{"TapSFX"};
    Sound notNowCue_{"NotNowSFX"};
    Sound hitCue_{"HitSFX"};
    Sound stageClearCue_{"StageClearSFX"};
    Sound confettiCue_{"ConfettiSFX"};
};

// Makes the feedback for a built game scene (before its first frame) and returns it; it lives on
// an object of its own, as long as the engine.
Feedback& AttachFeedback(Engine& engine, GameScene& scene, FeedbackOptions options = {});

}  // namespace hexfront
