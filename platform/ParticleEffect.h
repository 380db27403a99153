// ParticleEffect: a burst of particles at its object's position (the explosion). Play() starts a
// burst; render/ draws the particles of running bursts; the simulation only keeps the start time.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class ParticleEffect final : public Component {
public:
    Color color{1.0f, 0.6f, 0.1f, 1.0f};
    float duration = 1.0f;  // seconds a burst is visible
    int particles = 48;
    int plays = 0;                      // bursts started so far
    std::int64_t lastPlayFrame = -1;    // frame of the latest burst, -1 before any
    std::uint32_t burstSeed = 0;        // seeds the renderer's jitter for the latest burst

    void Play();
    bool IsPlaying() const;
};

}  // namespace hexfront
