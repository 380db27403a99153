/*
 * Points a pulsing hand and ring at the tiles a new player may tap, until a tap is taken. Each
 * frame Update asks Due which showing applies; Due also refills targets_, and Place uses that list
 * to position and fade the two images. With nothing due, StopAll hides them. A showing is marked
 * in seen_ once on screen, and TapTaken moves those marks into stored_ and the store.
 */
#include "feedback/FirstTimeHint.h"

#include <cmath>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "feedback/Motion.h"
#include "game/GameManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/IntStore.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {
constexpr float kHandSize = 190.0f;  // interface pixels
constexpr float kRingSize = 150.0f;
constexpr float kTileTop = 0.5f;     // a tile mesh's height at scale 1
}  // namespace

FirstTimeHint::FirstTimeHint(Engine& engine, GameObject* canvas, const Camera& camera, const GameManager& game,
                             const HexagonController& board, const UIManager& ui, IntStore& store)
    : engine_(engine), camera_(camera), game_(game), board_(board), ui_(ui), store_(store) {
    // The ring first, so the hand is drawn over it.
    ring_ = engine.CreateObject("Hint Ring", canvas);
    ring_->AddComponent<UIRect>(Vec2{kRingSize, kRingSize});
    ringImage_ = ring_->AddComponent<UIImage>("ring", Color{1.0f, 1.0f, 1.0f, 1.0f});
    ring_->SetActive(false);
    hand_ = engine.CreateObject("Hint Hand", canvas);
    hand_->AddComponent<UIRect>(Vec2{kHandSize, kHandSize});
    handImage_ = hand_->AddComponent<UIImage>("hand", Color{1.0f, 1.0f, 1.0f, 1.0f});
    hand_->SetActive(false);
    targets_.reserve(16);
    if (store_.HasKey(kStoreKey)) stored_ = store_.GetInt(kStoreKey);
}

int FirstTimeHint::Due() {
    targets_.clear();
    // The showings not yet remembered: with 1 stored, 3 & ~1 leaves 2, so just the red base can
    // still come up. With 3 stored the board is no longer looked at.
    const int left = (kFirstTap | kRedBase) & ~stored_;
    if (left == 0) return 0;
    // Only while the player may tap: the play screen is up, it is the player's move, and the
    // raised tiles have finished rising.
    if (ui_.CurrentFrameIndex() != UIManager::kPlayFrame || game_.LevelEnded() || !board_.IsPlayersMove()) return 0;
    const Hexagon* redBase = board_.BaseRedHexagon();
    bool onlyRedBase = true;
    for (const Hexagon* tile : board_.PlayerCandidates()) {
        if (!tile || tile->SpecialHexagonStatus() == SpecialHexagonStatusEnum::black) continue;
        if (tile == redBase) {
            if (!board_.RedBaseIsCandidate()) continue;
        } else {
            if (tile->HexagonStatus() != HexagonStatusEnum::none || !tile->CanBeCooked()) continue;
            onlyRedBase = false;
        }
        targets_.push_back(tile);
    }
    if (targets_.empty()) return 0;
    // The base showing needs the base alone in the list; the first tap needs level number 1 and at
    // least one other tile. If neither fits, the list is emptied so that a result of 0 leaves no
    // targets.
    if ((left & kRedBase) && onlyRedBase) return kRedBase;
    if ((left & kFirstTap) && game_.LevelTextOfNumber() == 1 && !onlyRedBase) return kFirstTap;
    targets_.clear();
    return 0;
}

// With nothing seen this returns before the store is written, so taps made before a hint appeared
// don't use it up. If both showings came up before the tap, both bits are saved together.
void FirstTimeHint::TapTaken() {
    if (seen_ == 0) return;
    stored_ |= seen_;
    store_.SetInt(kStoreKey, stored_);
    seen_ = 0;
    StopAll();
}

// Needs a filled targets_, as its size is the divisor that wraps the index; Update calls this only
// after Due has returned a showing. With three tiles at 1.6 s, the turn is 0 and 1.6 is past 1.45,
// so the hand is 0.15 / 0.35 = 0.43 through its glide to tile 1.
void FirstTimeHint::Place(double now) {
    using namespace motion;
    const double shown = now - shownSince_;
    const auto count = static_cast<double>(targets_.size());
    // Over each tile in turn; gliding to the next one in the last moment of its turn.
    const double turns = reduced_ ? std::floor(shown / kTileSeconds) : shown / kTileSeconds;
    const auto index = static_cast<std::size_t>(std::fmod(std::floor(turns), count));
    target_ = targets_[index];
    auto topOf = [](const Hexagon& tile) {
        const GameObject& o = tile.gameObject();
        return o.WorldPosition() + Vec3{0.0f, kTileTop * o.LossyScale().y, 0.0f};
    };
    Vec3 at = camera_.WorldToScreenPoint(topOf(*target_));
    const double inTurn = shown - std::floor(shown / kTileSeconds) * kTileSeconds;
    if (!reduced_ && targets_.size() > 1 && inTurn > kTileSeconds - kGlideSeconds) {
        const Vec3 next = camera_.WorldToScreenPoint(topOf(*targets_[(index + 1) % targets_.size()]));
        const float g = EaseOut(static_cast<float>((inTurn - (kTileSeconds - kGlideSeconds)) / kGlideSeconds));
        at = at + (next - at) * g;
    }
    // A press: the hand dips towards the tile and shrinks a little, then lifts.
    const float press = Bump(static_cast<float>(std::fmod(shown, kPulseSeconds) / kPulseSeconds));
    const float depth = reduced_ ? 0.3f : 1.0f;
    const float scale = 1.0f - 0.12f * press * depth;
    // The fingertip (the image's top middle) touches the tile.
    hand_->SetLocalPosition({at.x + kHandSize * 0.06f, at.y + kHandSize * 0.5f * scale + 16.0f * press * depth, 0.0f});
    hand_->SetLocalScale({scale, scale, 1.0f});
    const float fadeIn = Clamp01(static_cast<float>(shown / 0.25));
    handImage_->color.a = fadeIn;
    // Each press sends a ring out from the fingertip.
    const float spread = static_cast<float>(std::fmod(shown + kPulseSeconds * 0.5, kPulseSeconds) / kPulseSeconds);
    ring_->SetLocalPosition({at.x, at.y, 0.0f});
    const float ringScale = (0.35f + 0.75f * EaseOut(spread)) * (reduced_ ? 0.8f : 1.0f);
    ring_->SetLocalScale({ringScale, ringScale * 0.6f, 1.0f});
    ringImage_->color.a = fadeIn * (1.0f - spread);
}

void FirstTimeHint::Update() {
    const int due = Due();
    const double now = engine_.time();
    if (due == 0) {
        if (showing_) StopAll();
        return;
    }
    // Compared before showing_ is overwritten, so the fade-in and the tile turns start from zero
    // only when the showing changes.
    if (due != showing_) shownSince_ = now;
    showing_ = due;
    seen_ |= due;
    hand_->SetActive(true);
    ring_->SetActive(true);
    Place(now);
}

void FirstTimeHint::StopAll() {
    showing_ = 0;
    target_ = nullptr;
    hand_->SetActive(false);
    ring_->SetActive(false);
}

}  // namespace hexfront
