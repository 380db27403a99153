// CameraController: holds the game camera and moves it along the chain of stages, 24 units of
// depth per stage won, and back to the start for a new level.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class Camera;

class CameraController : public Component {
public:
    static constexpr float kStageDepth = 24.0f;
    static constexpr double kGlideSeconds = 5.0;
    static constexpr Vec3 kStartPosition{0.0f, 13.6f, -6.0f};

    Camera* MainCamera = nullptr;  // scene-set; the camera's object is owned by the engine

    // Glides the camera's world z 24 units on over 5 s, from where it is now.
    void MoveCameraNextCheckpoint();
    // Puts the camera at the level's start at once; a glide under way keeps running.
    void LevelChanged();
};

}  // namespace hexfront
