/*
 * Runs a fixed pool of world labels that pop up, rise and fade. Show fills the next slot and
 * starts it; Update animates the live slots from their start times, and Animate frees a slot when
 * its time is up.
 */
#include "feedback/FloatingTexts.h"

#include <string>

#include "feedback/Motion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace hexfront {

FloatingTexts::FloatingTexts(Engine& engine, GameObject* parent, int labels) : engine_(engine) {
    pool_.resize(static_cast<std::size_t>(labels));
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        GameObject* o = engine.CreateObject("Floating Text " + std::to_string(i), parent);
        pool_[i].label = o->AddComponent<TextLabel>();
        pool_[i].label->text.reserve(16);
        pool_[i].label->passing = true;
        o->SetActive(false);
    }
}

// Slots are taken in turn and share one lifetime, so when all are live the next one is the oldest,
// and its word is cut short. The empty check also keeps the modulo from dividing by zero.
void FloatingTexts::Show(std::string_view text, Vec3 at, Color color, float size, Vec3 up) {
    if (pool_.empty()) return;
    Floating& f = pool_[next_];
    next_ = (next_ + 1) % pool_.size();
    f.label->text.assign(text);
    f.from = at;
    f.up = up;
    f.color = color;
    f.size = size;
    f.start = engine_.time();
    f.live = true;
    f.label->gameObject().SetActive(true);
    // Placed at once, so the label doesn't show for a frame where its previous word ended.
    Animate(f, f.start);
}

void FloatingTexts::Animate(Floating& f, double now) {
    using namespace motion;
    const float u = Progress(now, f.start, kSeconds);
    if (u >= 1.0f) {
        f.live = false;
        f.label->gameObject().SetActive(false);
        return;
    }
    // Pops up to full size in the first fifth, rises all the way, fades over the last third.
    const float pop = EaseOutBack(Clamp01(u * 5.0f));
    f.label->size = f.size * std::max(pop, 0.05f);
    // up is used as given, so it should have length 1 for the rise to be kRise units.
    f.label->gameObject().SetWorldPosition(f.from + f.up * (kRise * EaseOut(u)));
    Color c = f.color;
    // Scales the color's own alpha: at u = 0.83 the word is at half of it.
    c.a *= 1.0f - Clamp01((u - 0.66f) / 0.34f);
    f.label->color = c;
}

void FloatingTexts::Update() {
    const double now = engine_.time();
    for (Floating& f : pool_)
        if (f.live) Animate(f, now);
}

void FloatingTexts::StopAll() {
    for (Floating& f : pool_) {
        f.live = false;
        f.label->gameObject().SetActive(false);
    }
}

int FloatingTexts::Playing() const {
    int n = 0;
    for (const Floating& f : pool_)
        if (f.live) ++n;
    return n;
}

}  // namespace hexfront
