// Hexagon: one tile of a stage board.
//
// The tile keeps its owner, its special kind and the number that goes with it, its links to the
// adjacent tiles, the props standing on it and the soldiers waiting on it, and shows all of that
// through its material, its kind label and its height (the vertical scale of its object). It takes
// no decisions: the stage construction dresses it, the turn engine raises, lowers and claims it and
// listens to its two events, and the crowd code fills its list of waiting soldiers.
#pragma once

#include <utility>
#include <vector>

#include "common/HexagonKinds.h"
#include "common/HexagonStatusEnum.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vec3.h"

namespace hexfront {

class AIPathFinder;
class BoxCollider;
class Character;
class GameObject;
class MeshRenderer;
class NavMeshObstacle;
class TextLabel;
class Tnt;
struct Material;
struct TypeOfHexagon;

class Hexagon : public Component {
public:
    // Heights (local vertical scale) of the play cycle.
    static constexpr float kRestScale = 1.0f;
    static constexpr float kRaisedScale = 1.55f;
    static constexpr float kClaimedScale = 0.3f;
    // Local height the tile template is put back to before it is dropped to the ground.
    static constexpr float kResetLocalHeight = 7.275304f;
    static constexpr double kMoveSeconds = 0.5;
    static constexpr double kLejyonerClaimSeconds = 0.01;
    static constexpr double kLejyonerRiseSeconds = 0.375;
    static constexpr Vec3 kColliderCenter{0.0f, 0.65f, 0.0f};
    static constexpr Vec3 kColliderSize{1.75f, 1.5f, 1.25f};
    static constexpr Vec3 kLejyonerColliderCenter{0.0f, 0.4f, 0.0f};
    static constexpr Vec3 kLejyonerColliderSize{1.75f, 2.3f, 1.75f};
    static constexpr Vec3 kWalkableObstacleCenter{0.0f, -10.0f, 0.0f};

    // Scene-set (the stage template fills these; the game only reads them).
    MeshRenderer* meshRenderer = nullptr;               // on this tile's object
    const Material* DefaultMat = nullptr;               // owned by the scene's materials
    TextLabel* SpecialHexagonStatusText = nullptr;      // on a child object of the tile
    NavMeshObstacle* NavmeshObstacle = nullptr;         // on this tile's object
    BoxCollider* BoxColider = nullptr;                  // on this tile's object
    std::vector<GameObject*> CharacterSpawnPositions;   // child points; owned by the engine
    std::vector<Hexagon*> forwardNeighbors;             // tiles of the same stage, towards red
    std::vector<Hexagon*> backNeighbors;                // tiles of the same stage, towards blue

    // The path-cost component on the same object, found when the tile is first enabled.
    AIPathFinder* PathFinder = nullptr;

    Event<Hexagon*> OnClickAction;          // an accepted tap
    Event<Hexagon*> TweenOnComplateAction;  // the claim animation has ended

    // Properties.
    const std::vector<Hexagon*>& ForwardNeighbors() const { return forwardNeighbors; }
    const std::vector<Hexagon*>& BackNeighbors() const { return backNeighbors; }

    HexagonStatusEnum HexagonStatus() const { return hexagonStatus; }
    void SetHexagonStatus(HexagonStatusEnum v) { hexagonStatus = v; }
    SpecialHexagonStatusEnum SpecialHexagonStatus() const { return specialHexagonStatus; }
    void SetSpecialHexagonStatus(SpecialHexagonStatusEnum v) { specialHexagonStatus = v; }
    int SpecialHexagonStatusInfo() const { return specialHexagonStatusInfo; }
    void SetSpecialHexagonStatusInfo(int v) { specialHexagonStatusInfo = v; }
    // Reads the path cost afresh from PathFinder and keeps it.
    float PathFindingFCost();
    bool CanBeCooked() const { return canBeCooked; }
    // The tile stands at its full raised height (its rise, if any, is over).
    bool StandsRaised() const;
    bool BoomEnabled() const { return boomEnabled; }
    void SetBoomEnabled(bool v) { boomEnabled = v; }
    // A lejyoner soldier waiting on the tile, with its scene object: the tile only ever moves
    // the object (the soldiers ride up and down with it); the crowd hands both over.
    struct WaitingSoldier {
        Character* soldier = nullptr;  // not owned; the crowd controller's pool owns them
        GameObject* object = nullptr;  // the soldier's; the engine owns every object
    };
    const std::vector<WaitingSoldier>& Lejyoners() const { return lejyoners; }
    void AddLejyoner(Character* soldier, GameObject& object) { lejyoners.push_back({soldier, &object}); }
    void ClearLejyoners() { lejyoners.clear(); }
    void SetBlackMat(const Material* m) { blackMat = m; }
    class Tnt* Tnt() const { return tnt; }
    void SetTnt(class Tnt* v) { tnt = v; }
    class Tnt* Dynamite() const { return dynamite; }
    void SetDynamite(class Tnt* v) { dynamite = v; }
    GameObject* MysteryBox() const { return mysteryBox; }
    void SetMysteryBox(GameObject* v) { mysteryBox = v; }
    TypeOfHexagon* CucumberTypeOfHexagon() const { return cucumberTypeOfHexagon; }
    void SetCucumberTypeOfHexagon(TypeOfHexagon* v) { cucumberTypeOfHexagon = v; }

    // On a tnt tile: the tile the dynamite stands on (same stage).
    Hexagon* HavingDynamiteHexagon = nullptr;

    // Operations.
    void SetSettingsOfSpecialHexagonStatus(SpecialHexagonStatusEnum parameterSpecialHexagonStatus);
    void ChangeHexagon(HexagonStatusEnum parameterHexagonStatus, const Material* material);
    void SetMaterialAndYScale(float YScale, float Ypos, const Material* material,
                              bool outlinerEnableStatus);
    void SetHexagonWalkable();
    void ResetHexagon();
    void Boom(bool boomEnabledParameter);

    // Engine hooks.
    void OnEnable() override;
    void OnClick() override;  // a press and release on BoxColider

private:
    AIPathFinder* FindPathFinder();
    void AnimateHeight(float target, double seconds, bool claim);
    void MoveLejyoners(float YScale);

    HexagonStatusEnum hexagonStatus = HexagonStatusEnum::none;
    SpecialHexagonStatusEnum specialHexagonStatus = SpecialHexagonStatusEnum::none;
    int specialHexagonStatusInfo = 0;
    float pathFindingFCost = 0.0f;
    bool canBeCooked = false;
    bool boomEnabled = false;
    std::vector<WaitingSoldier> lejyoners;
    const Material* blackMat = nullptr;          // owned by the scene's materials
    class Tnt* tnt = nullptr;                          // prop of this stage's pool; not owned
    class Tnt* dynamite = nullptr;                     // prop of this stage's pool; not owned
    GameObject* mysteryBox = nullptr;            // prop of this stage's pool; not owned
    TypeOfHexagon* cucumberTypeOfHexagon = nullptr;  // record of the current level; not owned
};

}  // namespace hexfront
