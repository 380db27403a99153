/*
 * Stamps a burst's start and judges from the engine's frame count whether it still runs.
 */
#include "platform/ParticleEffect.h"

#include "platform/Engine.h"

namespace hexfront {

void ParticleEffect::Play() {
    ++plays;
    lastPlayFrame = engine().frame();
    burstSeed = engine().cosmeticRandom().NextU32();
}

bool ParticleEffect::IsPlaying() const {
    if (lastPlayFrame < 0) return false;
    // With duration 1, frames 0 to 59 after Play count as playing.
    return static_cast<double>(engine().frame() - lastPlayFrame) / 60.0 < duration;
}

}  // namespace hexfront
