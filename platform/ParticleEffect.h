// ParticleEffect: a burst of particles at its object's position (the explosion, and the feedback's
// sparks, dust and debris). Play() starts a burst; render/ draws the particles of running bursts
// from the fields below; the simulation only keeps the start time.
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
    // The burst's shape: particles fly out at speedMin to speedMax units a second, aimed upwards
    // by at least lift (0 flat, 1 straight up), fall by gravity, and start size units across.
    float speedMin = 3.0f;
    float speedMax = 8.0f;
    float lift = 0.25f;
    float gravity = 4.0f;
    float size = 0.45f;
    // How much a particle starts out lit towards white (0 none, 1 the default's hot sparks).
    float heat = 1.0f;
    int plays = 0;                      // bursts started so far
    std::int64_t lastPlayFrame = -1;    // frame of the latest burst, -1 before any
    std::uint32_t burstSeed = 0;        // seeds the renderer's jitter for the latest burst

    void Play();
    bool IsPlaying() const;
};

}  // namespace hexfront
