// WrapperHexagonController: one stage object, a copy of the stage template.
//
// It holds the stage's tiles, its two bases, the checkpoint defenders' spawn points and the iron
// door, applies the level's tile records to its own tiles (kinds, numbers, props) and resets them
// when the stage is used again by a later level. Props are taken from this stage's own pool:
// a hidden prop that no tile of the stage still points at is shown again instead of copying the
// template once more, so replaying levels does not pile up props.
#pragma once

#include <vector>

#include "common/HexagonKinds.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"

namespace hexfront {

class GameObject;
class Hexagon;
class Tnt;
struct Material;
struct TypeOfHexagon;

class WrapperHexagonController : public Component {
public:
    using Kind = hexfront::SpecialHexagonStatusEnum;

    // World height of the props above their tile.
    static constexpr float kMysteryBoxHeight = 1.75f;
    static constexpr float kTntHeight = 1.9f;
    static constexpr float kDynamiteHeight = 1.75f;
    static constexpr float kStageLength = 24.0f;  // stage i stands at z = 24 i

    // Scene-set (the stage template fills these).
    Hexagon* BaseBlueHexagon = nullptr;                      // child tile of this stage
    Hexagon* BaseRedHexagon = nullptr;                       // child tile of this stage
    GameObject* IronDoor = nullptr;                          // child object of this stage
    Prefab<GameObject> MysteryBoxPref;
    Prefab<class Tnt> TNTPref;
    Prefab<class Tnt> DynamitePref;
    std::vector<Hexagon*> hexagons;                          // child tiles, in row order
    std::vector<GameObject*> CharacterCheckpointSpawnPositions;  // child points

    // Raised when a lejyoner tile is set up: (soldiers to place, the tile).
    Event<int, Hexagon*> lejyonerActivateAction;

    // Properties.
    void SetBlackMat(const Material* m) { blackMat = m; }
    int NumbersOfEnemies() const { return numbersOfEnemies; }
    void SetNumbersOfEnemies(int v) { numbersOfEnemies = v; }
    int NumbersOfEnemiesAtCheckpoints() const { return numbersOfEnemiesAtCheckpoints; }
    void SetNumbersOfEnemiesAtCheckpoints(int v) { numbersOfEnemiesAtCheckpoints = v; }
    Kind SpecialHexagonStatusEnum() const { return specialHexagonStatus; }
    Hexagon* ToBeProcessedHexagon() const { return toBeProcessedHexagon; }
    void SetToBeProcessedHexagon(Hexagon* v) { toBeProcessedHexagon = v; }
    Hexagon* HavingDynamiteHexagon() const { return havingDynamiteHexagon; }
    void SetHavingDynamiteHexagon(Hexagon* v) { havingDynamiteHexagon = v; }
    const std::vector<Kind>& ListSpecialHexagonStatusEnum() const { return listSpecialHexagonStatusEnum; }

    // The tile a (row, column) pair names, or none when it lies outside the stage.
    Hexagon* TileAt(int row, int column) const;
    static int TileIndex(int row, int column);

    // Applies one tile record; the record must outlive the level (a cucumber tile keeps it).
    void SelectTypeOfHexagon(TypeOfHexagon& typeOfHexagon);
    void ResetHexagons();

    // A stage object used again after it was dropped from the board's list behaves as a new copy.
    void ForgetRecords();

    // Props made so far for this stage (for checks that nothing piles up).
    std::size_t PropCount() const { return mysteryBoxes.size() + tnts.size() + dynamites.size(); }

    void OnEnable() override;

private:
    friend class WrapperHexagonControllerProbe;

    bool AddressTile(const TypeOfHexagon& record);
    static void RestoreBase(Hexagon* base);
    void SetUpCucumber(TypeOfHexagon& record);
    void SetUpLejyoner(const TypeOfHexagon& record);
    void SetUpTnt(const TypeOfHexagon& record);
    void SetUpSubtract(const TypeOfHexagon& record);
    GameObject* TakeMysteryBox(const Hexagon& tile);
    class Tnt* TakeTnt(std::vector<class Tnt*>& pool, const Prefab<class Tnt>& pref,
                       const Hexagon& owner, const Hexagon& tile, float height);
    bool PointedAtByOtherTile(const GameObject* prop, const Hexagon& owner) const;
    void PlaceProp(GameObject& prop, const Hexagon& tile, float height) const;

    std::vector<Kind> listSpecialHexagonStatusEnum;
    const Material* blackMat = nullptr;  // owned by the scene's materials
    int numbersOfEnemies = 0;
    int numbersOfEnemiesAtCheckpoints = 0;
    Kind specialHexagonStatus = Kind::none;
    Hexagon* toBeProcessedHexagon = nullptr;        // a tile of this stage
    Hexagon* secondToBeProcessedHexagon = nullptr;  // a tile of this stage
    Hexagon* havingDynamiteHexagon = nullptr;       // a tile of this stage
    class Tnt* tnt = nullptr;                       // from this stage's pool
    class Tnt* dynamite = nullptr;                  // from this stage's pool
    GameObject* mysteryBox = nullptr;               // from this stage's pool

    // Prop pools: every prop this stage ever made (top-level scene objects, never destroyed).
    std::vector<GameObject*> mysteryBoxes;
    std::vector<class Tnt*> tnts;
    std::vector<class Tnt*> dynamites;
};

}  // namespace hexfront
