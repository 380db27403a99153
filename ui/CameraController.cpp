/*
 * Glides the camera on by one stage or puts it back at the start; without a camera both do
 * nothing.
 */
#include "ui/CameraController.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace hexfront {

void CameraController::MoveCameraNextCheckpoint() {
    if (!MainCamera) return;
    GameObject& camera = MainCamera->gameObject();
    // From the start, z goes from -6 to 18.
    float z = camera.WorldPosition().z;
    engine().tweens().MoveZ(camera, z + kStageDepth, kGlideSeconds);
}

void CameraController::LevelChanged() {
    if (!MainCamera) return;
    MainCamera->gameObject().SetWorldPosition(kStartPosition);
}

}  // namespace hexfront
