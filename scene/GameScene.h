// GameScene: the one scene builder of the game. The headless player, the tests and the desktop
// and web front ends all build the same scene through it: the camera, the five controllers with
// every scene-set field filled, the stage and soldier templates, the interface, the sounds and
// the blast effect. Controllers are created in the order their start-up needs (the interface
// reads the switches before the game controller builds the first level and plays its sounds).
#pragma once

#include <functional>

#include "scene/GameScreens.h"

namespace hexfront {

class Camera;
class CameraController;
class CharacterController;
class Engine;
class GameManager;
class GameObject;
class HexagonController;
class SaveNotice;
class UIManager;

struct GameScene {
    Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    UIManager* uiManager = nullptr;
    HexagonController* hexagonController = nullptr;
    CharacterController* characterController = nullptr;
    GameManager* gameManager = nullptr;
    GameObject* uiRoot = nullptr;  // the interface canvas
    SaveNotice* saveNotice = nullptr;  // the line that says progress is not being kept
    GameScreens screens;
};

// Builds the whole scene into the engine; the first frame then starts the game. beforeWiring,
// when given, sees the finished scene just before the game controller subscribes its handlers
// (a trace that subscribes there hears every event before the game reacts to it).
GameScene BuildGameScene(Engine& engine, const std::function<void(GameScene&)>& beforeWiring = {});

}  // namespace hexfront
