/*
 * Draws a head count for each side in place of the label its king carries, so that the number can
 * count and swell. Update handles blue, then red: UpdateSide finds the king's label, disables it,
 * and puts its own label there with the same size, color and position. The covered label is
 * enabled again through Uncover when the king changes, the number is hidden, or StopAll runs.
 */
#include "feedback/HeadCounts.h"

#include <cmath>
#include <cstdlib>

#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "feedback/Digits.h"
#include "feedback/Motion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace hexfront {

HeadCounts::HeadCounts(Engine& engine, GameObject* parent, const CharacterController& crowd)
    : engine_(engine), crowd_(crowd) {
    for (int i = 0; i < 2; ++i) {
        GameObject* o = engine.CreateObject(i == 0 ? "Blue Head Count" : "Red Head Count", parent);
        counts_[static_cast<std::size_t>(i)].label = o->AddComponent<TextLabel>();
        counts_[static_cast<std::size_t>(i)].label->text.reserve(12);
        o->SetActive(false);
    }
}

// Until popAt is reached the number is also held, so the swell and the count to the new size start
// together. A later call replaces a pending one.
void HeadCounts::Pop(WhoEnum side, double delaySeconds) {
    if (side != WhoEnum::bluePlayer && side != WhoEnum::redPlayer) return;
    Of(side).popAt = engine_.time() + delaySeconds;
}

bool HeadCounts::LabelPosition(WhoEnum side, Vec3& out) const {
    const Count& c = Of(side);
    if (!c.label->gameObject().activeSelf()) return false;
    out = c.label->gameObject().WorldPosition();
    return true;
}

int HeadCounts::Shown(WhoEnum side) const {
    const Count& c = Of(side);
    return c.label->gameObject().activeSelf() ? c.written : -1;
}

void HeadCounts::Uncover(Count& count) {
    if (count.covered) count.covered->enabled = true;
    count.covered = nullptr;
}

void HeadCounts::UpdateSide(WhoEnum side, double now) {
    using namespace motion;
    Count& c = Of(side);
    const bool blue = side == WhoEnum::bluePlayer;
    const Character* king = blue ? crowd_.CurrentBlueKingCharacter() : crowd_.CurrentRedKingCharacter();
    TextLabel* theirs = king ? king->CurrentCharactersOfNumberShowText() : nullptr;
    // Also true when a hidden number returns, as Uncover cleared covered; it too is then shown
    // without counting.
    if (theirs != c.covered) {
        Uncover(c);
        c.target = -1;  // a new king: its number is shown as it is, not counted to
    }
    const bool shown = theirs && theirs->gameObject().ActiveInHierarchy() && !theirs->text.empty();
    GameObject& ours = c.label->gameObject();
    if (!shown) {
        Uncover(c);
        ours.SetActive(false);
        return;
    }
    c.covered = theirs;
    theirs->enabled = false;
    const auto& list = blue ? crowd_.CurrentBlueCharacters() : crowd_.CurrentRedCharacters();
    const int size = static_cast<int>(list.size());
    const bool holding = c.popAt > now;
    if (c.target < 0) {
        c.shown = c.from = static_cast<float>(size);
        c.target = size;
        c.countSeconds = 0.0;
    } else if (size != c.target && !holding) {
        // Starts from the number on screen, so a change midway doesn't jump. If 14 is showing on
        // the way from 10 to 20 and the size becomes 22, it counts from 14 to 22; the targets
        // differ by 2, not more than 3, so it takes kStepSeconds.
        c.from = c.shown;
        c.countStart = now;
        c.countSeconds = std::abs(size - c.target) > 3 ? kCountSeconds : kStepSeconds;
        c.target = size;
    }
    if (!holding) c.shown = Lerp(c.from, static_cast<float>(c.target), EaseOut(Progress(now, c.countStart, c.countSeconds)));
    const int value = static_cast<int>(std::lround(c.shown));
    // The text is rewritten only when the rounded number changes.
    if (value != c.written) {
        WriteNumber(c.label->text, value);
        c.written = value;
    }
    float swell = 1.0f;
    if (c.popAt >= 0.0 && now >= c.popAt) {
        const float u = Progress(now, c.popAt, kPopSeconds);
        swell = 1.0f + 0.55f * Bump(u) * (1.0f - 0.4f * u);
        if (u >= 1.0f) c.popAt = -1.0;
    }
    c.label->size = theirs->size * swell;
    c.label->color = theirs->color;
    c.label->givesWay = theirs->givesWay;
    ours.SetWorldPosition(theirs->gameObject().WorldPosition() + theirs->drawOffset);
    ours.SetActive(true);
}

void HeadCounts::Update() {
    const double now = engine_.time();
    UpdateSide(WhoEnum::bluePlayer, now);
    UpdateSide(WhoEnum::redPlayer, now);
}

// Resetting target makes the next number appear without a count, and resetting written forces its
// text to be written again.
void HeadCounts::StopAll() {
    for (Count& c : counts_) {
        Uncover(c);
        c.label->gameObject().SetActive(false);
        c.target = -1;
        c.written = -1;
        c.popAt = -1.0;
    }
}

int HeadCounts::Playing() const {
    const double now = engine_.time();
    int n = 0;
    for (const Count& c : counts_) {
        // A side that counts and swells at once adds one, and a pop still waiting for its delay is
        // included.
        const bool counting = c.target >= 0 && now - c.countStart < c.countSeconds;
        if (counting || c.popAt >= 0.0) ++n;
    }
    return n;
}

}  // namespace hexfront
