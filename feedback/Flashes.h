// Flashes: the light of a blast: a burst of white-hot sparks where it went off, a ring of light
// racing out over the ground, and a pale wash over the whole screen for an instant (a weak one
// when the device asks for less motion, as a bright flash is what such players ask to be spared).
#pragma once

#include "platform/Material.h"
#include "platform/Vec3.h"

namespace hexfront {

class Camera;
class Engine;
class GameObject;
class ParticleEffect;
class UIImage;
class UIRect;

class Flashes {
public:
    static constexpr double kRingSeconds = 0.42;
    static constexpr double kScreenSeconds = 0.22;

    // The sparks and the ring live under worldParent, the wash under the interface's canvas.
    Flashes(Engine& engine, GameObject* worldParent, GameObject* canvas, const Camera& camera);

    void Flash(Vec3 at, bool gentle);
    void Update();
    void StopAll();
    int Playing() const;

private:
    Engine& engine_;
    const Camera& camera_;  // the game camera: its screen is the wash's size
    Material ringLook_{"BlastRing", {1.0f, 0.93f, 0.62f, 1.0f}, MaterialLook::Unlit};
    GameObject* ring_ = nullptr;  // owned by the engine
    ParticleEffect* hot_ = nullptr;
    GameObject* wash_ = nullptr;
    UIImage* washImage_ = nullptr;
    UIRect* washRect_ = nullptr;
    float washStrength_ = 0.0f;
    double start_ = -1.0;
};

}  // namespace hexfront
