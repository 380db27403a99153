// CameraMotion: how the feedback moves the picture without moving the camera: a short shake
// when a blast goes off, and, for a player whose device asks for less motion, a shorter glide to
// the next stage (the picture arrives early and waits there while the camera's own glide ends).
// Both are the camera's draw offset, so taps and everything play reads keep to the camera itself.
#pragma once

namespace hexfront {

class Camera;
class Engine;

class CameraMotion {
public:
    static constexpr double kShakeSeconds = 0.36;
    static constexpr double kShortGlideSeconds = 1.2;

    CameraMotion(Engine& engine, Camera& camera) : engine_(engine), camera_(camera) {}

    // A shake of about amplitude world units, dying away; none under reduced motion.
    void Shake(float amplitude);
    // The camera has begun its glide of `depth` units along z lasting `seconds`: under reduced
    // motion the picture makes the trip in kShortGlideSeconds instead.
    void GlideStarted(float depth, double seconds);
    void SetReducedMotion(bool reduced);
    bool ReducedMotion() const { return reduced_; }

    void Update();
    void StopAll();
    int Playing() const;
    bool Shaking() const { return shakeStart_ >= 0.0; }

private:
    Engine& engine_;
    Camera& camera_;  // the game camera; its object is owned by the engine
    bool reduced_ = false;
    double shakeStart_ = -1.0;
    float amplitude_ = 0.0f;
    double glideStart_ = -1.0;
    double glideSeconds_ = 0.0;
    float glideFromZ_ = 0.0f;
    float glideDepth_ = 0.0f;
};

}  // namespace hexfront
