/*
 * Assembles the game's objects in one pass and hands back pointers to them in a GameScene. Screens
 * come first, then camera and input, soldiers and board; the game manager follows because it is
 * given pointers to the earlier controllers. Its Awake runs last, once those fields and the sounds
 * are set.
 */
#include "scene/GameScene.h"

#include "board/HexagonController.h"
#include "crowd/CharacterController.h"
#include "game/GameManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PhysicsLayers.h"
#include "platform/ui/UISystem.h"
#include "scene/BoardScene.h"
#include "scene/SaveNoticeLine.h"
#include "scene/SoldierTemplate.h"
#include "ui/CameraController.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {

Camera* BuildCamera(Engine& engine, GameScene& scene) {
    GameObject* o = engine.CreateObject("Main Camera");
    Camera* camera = o->AddComponent<Camera>();
    camera->SetScreenSize(kScreenWidth, kScreenHeight);
    AimBoardCamera(*camera);
    scene.cameraController = o->AddComponent<CameraController>();
    scene.cameraController->MainCamera = camera;
    return camera;
}

// Taps reach the board's tiles only: soldiers and props never swallow a tap meant for a tile.
void BuildInput(Engine& engine, Camera* camera) {
    engine.System<UISystem>();
    Input& input = engine.System<Input>();
    input.SetMainCamera(camera);
    // A bit mask indexed by layer number: layer 3, for instance, would give 1u << 3 = 8. Further
    // layers would have to be ORed in.
    input.clickableLayers = 1u << PhysicsLayers::kTile;
}

void SetSounds(GameManager& gm) {
    gm.BoomSFX = {"BoomSFX"};
    gm.CastleDoorSFX = {"CastleDoorSFX"};
    gm.ClickUISFX = {"ClickUISFX"};
    gm.CoinAddSFX = {"CoinAddSFX"};
    gm.DefeatSFX = {"DefeatSFX"};
    gm.SubstackSFX = {"SubstackSFX"};
    gm.StoneSideSFX = {"StoneSideSFX"};
    gm.SwordSFX = {"SwordSFX"};
    gm.VictorySFX = {"VictorySFX"};
    gm.X1SFX = {"X1SFX"};
    gm.X2SFX = {"X2SFX"};
    gm.X3SFX = {"X3SFX"};
}

}  // namespace

GameScene BuildGameScene(Engine& engine, const std::function<void(GameScene&)>& beforeWiring) {
    GameScene scene;
    // The interface first: it reads the switches before the first level plays a sound.
    scene.screens = BuildGameScreens(engine);
    scene.uiManager = scene.screens.uiManager;
    scene.uiRoot = scene.screens.canvas;
    scene.saveNotice = BuildSaveNoticeLine(engine, scene.screens.canvas, scene.uiManager);

    scene.camera = BuildCamera(engine, scene);
    BuildInput(engine, scene.camera);

    GameObject* crowdObject = engine.CreateObject("Character Controller");
    scene.characterController = crowdObject->AddComponent<CharacterController>();
    SetUpCharacterController(*scene.characterController, SceneSoldierMaterials(engine));

    // Only the controller is kept from these refs; the struct ends with this function, while the
    // objects it points to stay in the engine.
    BoardSceneRefs board;
    scene.hexagonController = &BuildBoardScene(engine, board);

    GameObject* gameObject = engine.CreateObject("Game Manager");
    GameManager* gm = gameObject->AddComponent<GameManager>();
    scene.gameManager = gm;
    gm->UIManager = scene.uiManager;
    gm->HexagonController = scene.hexagonController;
    gm->CharacterController = scene.characterController;
    gm->cameraController = scene.cameraController;
    gm->TNTFX = MakeBlastEffect(engine);
    gm->levelProblemText = scene.screens.problemMessage;
    SetSounds(*gm);

    // The default argument is an empty std::function, and calling one throws, hence the test. The
    // hook receives this local by reference and the result is returned by value, so it may keep
    // the pointers inside but not the address of the GameScene.
    if (beforeWiring) beforeWiring(scene);
    // Called by hand because AddComponent returns before the fields above are assigned.
    gm->Awake();
    return scene;
}

}  // namespace hexfront
