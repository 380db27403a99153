// Sparks: the feedback's pool of particle bursts: sparks where soldiers fall, dust at an opening
// door, debris and smoke of a blast, a puff at a mystery box. The bursts are made once and played
// again; when every one is busy the oldest is taken, so the biggest battle never grows the pool.
// Only the renderer draws them (from the burst's start and shape); play never sees them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class Engine;
class GameObject;
class ParticleEffect;

// The look of one burst (see ParticleEffect for the meaning of each field).
struct SparkStyle {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float seconds = 0.4f;
    int particles = 8;
    float speedMin = 2.0f;
    float speedMax = 4.0f;
    float lift = 0.3f;
    float gravity = 6.0f;
    float size = 0.16f;
    float heat = 0.6f;
};

// Gives the effect the burst's look (its position and its start are the caller's).
void ApplySparkStyle(ParticleEffect& effect, const SparkStyle& style);

class Sparks {
public:
    Sparks(Engine& engine, GameObject* parent, int bursts);

    void Burst(Vec3 at, const SparkStyle& style);
    // Bursts still in the air.
    int Playing() const;
    // Ends every burst at once (a new level).
    void StopAll();

private:
    std::vector<ParticleEffect*> pool_;  // on child objects of the parent; owned by the engine
    std::size_t next_ = 0;               // the burst to play next (the oldest)
};

}  // namespace hexfront
