// hexfront-desktop: the game in a window; the mouse is the finger.
#include "app/desktop/DesktopMain.h"
#include "scene/GameScene.h"

int main(int argc, char** argv) {
    return hexfront::RunDesktop(argc, argv, "hexfront", [](hexfront::Engine& engine) {
        hexfront::GameScene scene = hexfront::BuildGameScene(engine);
        return hexfront::SceneRoots{scene.camera, scene.uiRoot};
    });
}
