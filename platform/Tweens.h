// Tweens: animate an object's scale, vertical scale, position or one coordinate of its position to
// a target over a time, with a completion callback.
//
// A tween starts from the value the property has when the tween is created and first advances in
// the next frame, so a 0.5 s tween started in frame n ends in frame n + 30. A later tween on the
// same property does not cancel an earlier one: both write, in start order. Default easing is
// ease-out quad. Tween slots are reused, so a long session does not grow the list.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class GameObject;

enum class TweenProperty {
    LocalScale,
    LocalScaleY,
    WorldPosition,
    WorldPositionX,
    WorldPositionY,
    WorldPositionZ,
    LocalPosition,
};

enum class Ease { OutQuad, Linear };

class Tweens {
public:
    using Done = std::function<void()>;

    void Scale(GameObject& object, Vec3 target, double seconds, Done done = {});
    void ScaleY(GameObject& object, float target, double seconds, Done done = {});
    void Move(GameObject& object, Vec3 target, double seconds, Done done = {});
    void MoveX(GameObject& object, float target, double seconds, Done done = {});
    void MoveY(GameObject& object, float target, double seconds, Done done = {});
    void MoveZ(GameObject& object, float target, double seconds, Done done = {});
    void MoveLocal(GameObject& object, Vec3 target, double seconds, Done done = {});

    void Start(GameObject& object, TweenProperty property, Vec3 target, double seconds, Done done,
               Ease ease = Ease::OutQuad);

    // Advances every tween to frame; completions run after all values are written.
    void Advance(std::int64_t frame);
    void SetFrame(std::int64_t frame) { frame_ = frame; }
    int Running() const { return running_; }
    // Drops the tweens of objects being freed (Engine::Release), without their completions.
    void ForgetReleased();
    int Running(const GameObject& object) const;

    static float Apply(Ease ease, float t);

private:
    struct Tween {
        GameObject* object = nullptr;  // not owned; a released object's tweens are forgotten
        TweenProperty property{};
        Vec3 from{};
        Vec3 to{};
        std::int64_t startFrame = 0;
        double seconds = 0.0;
        Ease ease = Ease::OutQuad;
        Done done;
        bool live = false;
    };

    static Vec3 Read(const GameObject& object, TweenProperty property);
    static void Write(GameObject& object, TweenProperty property, Vec3 value);

    std::vector<Tween> tweens_;  // live tweens in start order
    std::vector<Done> finished_;  // scratch: completions of one advance
    std::int64_t frame_ = 0;
    int running_ = 0;
};

}  // namespace hexfront
