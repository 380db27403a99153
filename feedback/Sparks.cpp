/*
 * A fixed ring of particle effects is made in the constructor and played in turn. Burst takes the
 * effect at next_, steps the index round, then places, styles and starts the effect.
 */
#include "feedback/Sparks.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"

namespace hexfront {

void ApplySparkStyle(ParticleEffect& fx, const SparkStyle& style) {
    fx.color = style.color;
    fx.duration = style.seconds;
    fx.particles = style.particles;
    fx.speedMin = style.speedMin;
    fx.speedMax = style.speedMax;
    fx.lift = style.lift;
    fx.gravity = style.gravity;
    fx.size = style.size;
    fx.heat = style.heat;
}

Sparks::Sparks(Engine& engine, GameObject* parent, int bursts) {
    pool_.reserve(static_cast<std::size_t>(bursts));
    for (int i = 0; i < bursts; ++i) {
        GameObject* o = engine.CreateObject("Spark " + std::to_string(i), parent);
        pool_.push_back(o->AddComponent<ParticleEffect>());
    }
}

void Sparks::Burst(Vec3 at, const SparkStyle& style) {
    // An empty pool would make the modulo below divide by zero.
    if (pool_.empty()) return;
    ParticleEffect& fx = *pool_[next_];
    // With 3 bursts the index runs 0, 1, 2, 0: the fourth call takes the first effect again,
    // whether or not it is still playing.
    next_ = (next_ + 1) % pool_.size();
    fx.gameObject().SetWorldPosition(at);
    ApplySparkStyle(fx, style);
    fx.Play();
}

int Sparks::Playing() const {
    int n = 0;
    for (const ParticleEffect* fx : pool_)
        if (fx->IsPlaying()) ++n;
    return n;
}

void Sparks::StopAll() {
    // next_ stays where it is, so the next Burst simply goes on round the ring.
    for (ParticleEffect* fx : pool_) fx->lastPlayFrame = -1;
}

}  // namespace hexfront
