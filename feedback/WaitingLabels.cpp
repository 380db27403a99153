/*
 * A label is either free (its object inactive), standing over a waiting tile (active) or flying.
 * PlaceOverWaiting moves labels between the first two states, Fly turns a standing label into a
 * flying one, and Animate frees it when it lands. Update runs the flights before the placing, so a
 * label that lands can stand over another tile in the same frame. Fly needs the label still
 * standing, so it has to be called before the first Update that finds the tile no longer waiting.
 */
#include "feedback/WaitingLabels.h"

#include <string>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "feedback/Digits.h"
#include "feedback/HeadCounts.h"
#include "feedback/Motion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace hexfront {

namespace {
constexpr float kAboveSoldiers = 1.9f;  // world units over the waiting soldiers' feet
constexpr float kArc = 2.2f;            // how high the flight rises above its straight line
constexpr float kSize = 0.5f;
const Color kWaitingColour{0.85f, 1.0f, 0.8f, 1.0f};

// All four conditions must hold together; once one fails, the next placing takes the tile's label
// away, unless it is already flying.
bool Waits(const Hexagon& tile) {
    return tile.SpecialHexagonStatus() == SpecialHexagonStatusEnum::lejyoner &&
           tile.HexagonStatus() == HexagonStatusEnum::none && !tile.Lejyoners().empty() &&
           tile.gameObject().ActiveInHierarchy();
}

// Where the waiting soldiers stand, with the label over them.
Vec3 OverSoldiers(const Hexagon& tile) {
    Vec3 sum{};
    int n = 0;
    for (const Hexagon::WaitingSoldier& waiting : tile.Lejyoners()) {
        // Soldiers without an object are left out of both sum and count, so they do not pull the
        // mean towards the origin.
        if (!waiting.object) continue;
        sum = sum + waiting.object->WorldPosition();
        ++n;
    }
    // Two soldiers at x = 1 and x = 3 put the label at x = 2. With no objects to average, the
    // tile's own position is used and the division by zero avoided.
    Vec3 at = n > 0 ? sum * (1.0f / static_cast<float>(n)) : tile.gameObject().WorldPosition();
    return at + Vec3{0.0f, kAboveSoldiers, 0.0f};
}

}  // namespace

WaitingLabels::WaitingLabels(Engine& engine, GameObject* parent, const HexagonController& board,
                             HeadCounts& counts, int labels)
    : engine_(engine), board_(board), counts_(counts) {
    labels_.resize(static_cast<std::size_t>(labels));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        GameObject* o = engine.CreateObject("Waiting Label " + std::to_string(i), parent);
        Label& l = labels_[i];
        l.text = o->AddComponent<TextLabel>();
        l.text->text.reserve(8);
        l.text->size = kSize;
        l.text->color = kWaitingColour;
        l.text->givesWay = true;
        o->SetActive(false);
    }
}

WaitingLabels::Label* WaitingLabels::Free() {
    for (Label& l : labels_)
        if (!l.flying && !l.text->gameObject().activeSelf()) return &l;
    return nullptr;
}

void WaitingLabels::Fly(const Hexagon& tile, WhoEnum side) {
    // HeadCounts treats any side other than red as blue, so a call for no side would otherwise pop
    // blue's number.
    if (side != WhoEnum::bluePlayer && side != WhoEnum::redPlayer) return;
    Label* label = nullptr;
    // A label already flying from this tile is passed over, so its flight is not started again.
    for (Label& l : labels_)
        if (!l.flying && l.tile == &tile && l.text->gameObject().activeSelf()) label = &l;
    if (!label) return;  // nobody was waiting there
    label->flying = true;
    label->text->passing = true;
    label->side = side;
    label->from = label->text->gameObject().WorldPosition();
    label->start = engine_.time();
    // The delay equals the flight time, so the head count keeps its old number until the label
    // arrives.
    counts_.Pop(side, kFlightSeconds);
}

void WaitingLabels::PlaceOverWaiting() {
    // Labels of tiles nobody waits on any more go; each waiting tile keeps or gets one.
    for (Label& l : labels_)
        if (!l.flying && l.tile && !Waits(*l.tile)) {
            l.tile = nullptr;
            l.text->gameObject().SetActive(false);
        }
    for (const WrapperHexagonController* stage : board_.AllStageObjects()) {
        if (!stage->gameObject().ActiveInHierarchy()) continue;
        for (const Hexagon* tile : stage->hexagons) {
            if (!Waits(*tile)) continue;
            Label* label = nullptr;
            // A tile keeps the label it has, which lets Fly find it by its tile later.
            for (Label& l : labels_)
                if (!l.flying && l.tile == tile) label = &l;
            // With the pool used up the pass ends here, and tiles without a label go without until
            // one is free.
            if (!label && !(label = Free())) return;
            label->tile = tile;
            const int n = static_cast<int>(tile->Lejyoners().size());
            // The text is rewritten just when the number differs. count describes the text and not
            // the tile, so a label that last read +8 can move to another tile with 8 soldiers
            // untouched.
            if (n != label->count) {
                WriteNumber(label->text->text, n, '+');
                label->count = n;
            }
            label->text->gameObject().SetWorldPosition(OverSoldiers(*tile));
            label->text->gameObject().SetActive(true);
        }
    }
}

void WaitingLabels::Animate(Label& label, double now) {
    using namespace motion;
    const float u = Progress(now, label.start, kFlightSeconds);
    // The target is asked for again in each frame, so the flight follows a moving head count. If
    // it stays at the starting point, the label rises and sinks on the spot.
    Vec3 to = label.from;
    counts_.LabelPosition(label.side, to);
    // At u = 0.5 the label has come a quarter of the way, the arc is at its full 2.2 and the size
    // has shrunk from 0.5 to about 0.41.
    const float k = EaseIn(u);
    Vec3 p = label.from + (to - label.from) * k;
    p.y += kArc * Bump(u);
    GameObject& o = label.text->gameObject();
    o.SetWorldPosition(p);
    label.text->size = kSize * (1.0f - 0.35f * u);
    if (u >= 1.0f) {
        label.flying = false;
        label.text->passing = false;
        label.tile = nullptr;
        // The flight shrank the label, and placing does not set the size, so it must be restored
        // before the label is used again.
        label.text->size = kSize;
        o.SetActive(false);
    }
}

void WaitingLabels::Update() {
    const double now = engine_.time();
    for (Label& l : labels_)
        if (l.flying) Animate(l, now);
    PlaceOverWaiting();
}

void WaitingLabels::StopAll() {
    // count is left alone because the text is too; the two must go on agreeing.
    for (Label& l : labels_) {
        l.flying = false;
        l.text->passing = false;
        l.tile = nullptr;
        l.text->size = kSize;
        l.text->gameObject().SetActive(false);
    }
}

int WaitingLabels::Playing() const {
    int n = 0;
    for (const Label& l : labels_)
        if (l.flying) ++n;
    return n;
}

int WaitingLabels::Waiting() const {
    int n = 0;
    // An active label that is not flying is one standing over a tile.
    for (const Label& l : labels_)
        if (!l.flying && l.text->gameObject().activeSelf()) ++n;
    return n;
}

}  // namespace hexfront
