#include "bench/battle/BattleScene.h"

#include <algorithm>
#include <cmath>

#include "board/Hexagon.h"
#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/NavMeshSurface.h"
#include "scene/SoldierTemplate.h"

namespace hexfront {

namespace {
constexpr float kSpacing = 0.6f;  // soldiers stand this far apart, as on their spawn points
constexpr float kGap = 1.2f;      // between the two fronts at the start
}  // namespace

BattleScene::BattleScene(int soldiers) : engine(11) {
    const int perSide = soldiers / 2;
    // Each crowd is a block about twice as wide as deep.
    const int cols = std::max(4, static_cast<int>(std::sqrt(2.0 * perSide)));
    const int rows = (perSide + cols - 1) / cols;
    const float width = static_cast<float>(cols) * kSpacing;
    const float depth = static_cast<float>(rows) * kSpacing;
    GameObject* ground = engine.CreateObject("Ground");
    ground->AddComponent<NavMeshSurface>(Vec3{0.0f, 0.0f, 0.0f},
                                         Vec3{width + 4.0f, 0.1f, 2.0f * depth + kGap + 4.0f});
    crowd = engine.CreateObject("CharacterController")->AddComponent<CharacterController>();
    SetUpCharacterController(*crowd, SceneSoldierMaterials(engine));
    crowd->WinAction.Add(this, "win", [this] { crowd->OneWin = false; });

    auto block = [&](float zNear, float dir) {
        std::vector<GameObject*> points;
        for (int i = 0; i < perSide; ++i) {
            GameObject* p = engine.CreateObject("SpawnPoint");
            p->SetLocalPosition({-width * 0.5f + kSpacing * (static_cast<float>(i % cols) + 0.5f),
                                 0.0f, zNear + dir * kSpacing * static_cast<float>(i / cols)});
            points.push_back(p);
        }
        return points;
    };
    perSide_ = static_cast<std::size_t>(perSide);
    std::vector<GameObject*> blue = block(-kGap * 0.5f, -1.0f);
    crowd->StartCharacterActivitor(perSide, WhoEnum::bluePlayer, blue, nullptr);
    // A defender far behind keeps the battle going after the first contact.
    std::vector<GameObject*> red = block(kGap * 0.5f, 1.0f);
    crowd->StartCharacterActivitor(perSide, WhoEnum::redPlayer, red, nullptr);
    std::vector<GameObject*> far{red.back()};
    crowd->StartCharacterActivitor(1, WhoEnum::redPlayer, far, nullptr);
    crowd->ChangeCurrentCharacters(perSide, 1);
    blueReserve_.assign(blue.end() - std::min<std::ptrdiff_t>(cols, perSide), blue.end());
    redReserve_.assign(red.end() - std::min<std::ptrdiff_t>(cols, perSide), red.end());
    // The other points served once: a stage has 64 at a base and 16 on a tile, so a point for
    // every soldier is this bench's scaffolding, not what a soldier costs. They go, and the heap
    // figures count the soldiers, the back rows' points and the systems.
    for (auto* side : {&blue, &red})
        for (auto p = side->begin(); p != side->end() - std::min<std::ptrdiff_t>(cols, perSide); ++p)
            engine.Release(*p);
    reserveTile_ = engine.CreateObject("ReserveTile")->AddComponent<Hexagon>();
    engine.StepFrame();
    crowd->Fight();
    // Into the battle: first re-aims, fronts touching.
    for (int f = 0; f < 90; ++f) {
        engine.StepFrame();
        Refill();
    }
}

void BattleScene::Refill() {
    std::size_t blue = crowd->CurrentBlueCharacters().size();
    if (blue < perSide_) {
        int n = static_cast<int>(std::min(perSide_ - blue, blueReserve_.size()));
        crowd->StartCharacterActivitor(n, WhoEnum::bluePlayer, blueReserve_, nullptr);
        for (std::size_t i = blue; i < crowd->CurrentBlueCharacters().size(); ++i) {
            Character* c = crowd->CurrentBlueCharacters()[i];
            c->IsFight = c->CanUpdateTarget = true;
        }
    }
    std::size_t red = crowd->CurrentRedCharacters().size();
    if (red < perSide_) {
        int n = static_cast<int>(std::min(perSide_ - red, redReserve_.size()));
        crowd->StartCharacterActivitor(n, WhoEnum::none, redReserve_, reserveTile_);
        crowd->ChangeCharacterStatus(WhoEnum::redPlayer, reserveTile_);
    }
}

std::size_t BattleScene::Alive() const {
    return crowd->CurrentBlueCharacters().size() + crowd->CurrentRedCharacters().size();
}

}  // namespace hexfront
