// Confetti: a shower of paper bits from the top of the screen when a level is won. Each bit falls
// at its own speed, drifts and flips (its width swings, as paper turning in the air); the bits are
// made once and fall again at the next win. None under reduced motion.
#pragma once

#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class Camera;
class Engine;
class GameObject;
class UIImage;
class UIRect;

class Confetti {
public:
    static constexpr double kSeconds = 3.2;  // the longest a bit takes to fall through

    Confetti(Engine& engine, GameObject* canvas, const Camera& camera, int bits);

    void Launch();
    void SetReducedMotion(bool reduced) { reduced_ = reduced; }
    void Update();
    void StopAll();
    int Playing() const { return start_ >= 0.0 ? 1 : 0; }
    // Bits now on the screen (for tests).
    int BitsShown() const;

private:
    struct Bit {
        GameObject* object = nullptr;  // owned by the engine
        UIRect* rect = nullptr;
        UIImage* image = nullptr;
        float x = 0.0f, y = 0.0f;   // start, interface pixels
        float fall = 0.0f;          // pixels a second
        float drift = 0.0f, sway = 0.0f, flip = 0.0f, phase = 0.0f;
    };

    Engine& engine_;
    const Camera& camera_;  // its screen is the window the bits fall across
    std::vector<Bit> bits_;
    bool reduced_ = false;
    double start_ = -1.0;
};

}  // namespace hexfront
