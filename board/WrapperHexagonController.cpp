#include "board/WrapperHexagonController.h"

#include <algorithm>

#include "board/Hexagon.h"
#include "board/Tnt.h"
#include "level/TypeOfHexagon.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshObstacle.h"

namespace hexfront {

void WrapperHexagonController::OnEnable() {
    listSpecialHexagonStatusEnum.clear();
    for (int value = 0; value < kSpecialHexagonStatusCount; ++value)
        listSpecialHexagonStatusEnum.push_back(static_cast<Kind>(value));
}

int WrapperHexagonController::TileIndex(int row, int column) {
    return row <= 0 ? column : row * 5 + column - 2;
}

Hexagon* WrapperHexagonController::TileAt(int row, int column) const {
    const int index = TileIndex(row, column);
    if (index < 0 || static_cast<std::size_t>(index) >= hexagons.size()) return nullptr;
    return hexagons[static_cast<std::size_t>(index)];
}

void WrapperHexagonController::SelectTypeOfHexagon(TypeOfHexagon& record) {
    const int number = record.HexagonStatusArrayNumber;
    if (number != 0 && number > 0 &&
        static_cast<std::size_t>(number) < listSpecialHexagonStatusEnum.size())
        specialHexagonStatus = listSpecialHexagonStatusEnum[static_cast<std::size_t>(number)];
    if (record.Row != -1 && !AddressTile(record)) return;
    if (!toBeProcessedHexagon) return;  // a -1 row with no tile chosen before
    GameObject& tile = toBeProcessedHexagon->gameObject();
    tile.SetLocalScale({1.0f, 1.0f, 1.0f});
    tile.SetLocalPosition(WithY(tile.localPosition(), Hexagon::kResetLocalHeight));
    switch (specialHexagonStatus) {
        case Kind::cucumber: SetUpCucumber(record); break;
        case Kind::lejyoner: SetUpLejyoner(record); break;
        case Kind::tnt: SetUpTnt(record); break;
        case Kind::subtract: SetUpSubtract(record); break;
        default: break;
    }
}

// Chooses the record's tile and gives it the stage's current kind; false when the tile lies
// outside the stage (the level check keeps such records away, this keeps them harmless).
bool WrapperHexagonController::AddressTile(const TypeOfHexagon& record) {
    Hexagon* tile = TileAt(record.Row, record.Column);
    if (!tile) return false;
    toBeProcessedHexagon = tile;
    tile->SetBlackMat(blackMat);
    tile->SetSettingsOfSpecialHexagonStatus(specialHexagonStatus);
    return true;
}

void WrapperHexagonController::SetUpCucumber(TypeOfHexagon& record) {
    Hexagon& tile = *toBeProcessedHexagon;
    tile.SetSettingsOfSpecialHexagonStatus(Kind::cucumber);
    tile.SetCucumberTypeOfHexagon(&record);
    mysteryBox = TakeMysteryBox(tile);
    tile.SetMysteryBox(mysteryBox);
}

void WrapperHexagonController::SetUpLejyoner(const TypeOfHexagon& record) {
    Hexagon& tile = *toBeProcessedHexagon;
    tile.gameObject().SetLocalScale(WithY(tile.gameObject().localScale(), Hexagon::kClaimedScale));
    tile.BoxColider->SetCenter(Hexagon::kLejyonerColliderCenter);
    tile.BoxColider->SetSize(Hexagon::kLejyonerColliderSize);
    lejyonerActivateAction.Raise(record.SpecialHexagonStatusInfo, &tile);
    tile.SetSpecialHexagonStatusInfo(record.SpecialHexagonStatusInfo);
    tile.NavmeshObstacle->enabled = false;
}

void WrapperHexagonController::SetUpTnt(const TypeOfHexagon& record) {
    Hexagon& tile = *toBeProcessedHexagon;
    // The second tile uses the plain rule: a row of -1 counts as 0 or less.
    Hexagon* second = TileAt(record.SecondSpecialHexagonRow, record.SecondSpecialHexagonColumn);
    if (!second) return;  // no dynamite tile: nothing to link
    tnt = TakeTnt(tnts, TNTPref, tile, tile, kTntHeight);
    secondToBeProcessedHexagon = second;
    dynamite = TakeTnt(dynamites, DynamitePref, tile, *second, kDynamiteHeight);
    havingDynamiteHexagon = second;
    tile.SetTnt(tnt);
    tile.SetDynamite(dynamite);
    tile.HavingDynamiteHexagon = second;
    if (!tnt || !dynamite) return;
    tnt->Inpoint = dynamite->Inpoint;
    tnt->DrawLine();
}

void WrapperHexagonController::SetUpSubtract(const TypeOfHexagon& record) {
    toBeProcessedHexagon->SetSpecialHexagonStatusInfo(record.SpecialHexagonStatusInfo);
    toBeProcessedHexagon->SetSettingsOfSpecialHexagonStatus(Kind::subtract);
}

void WrapperHexagonController::ResetHexagons() {
    for (Hexagon* tile : hexagons) tile->ResetHexagon();
    if (BaseBlueHexagon) BaseBlueHexagon->SetBoomEnabled(false);
    if (BaseRedHexagon) BaseRedHexagon->SetBoomEnabled(false);
    RestoreBase(BaseBlueHexagon);
    RestoreBase(BaseRedHexagon);
    if (IronDoor) IronDoor->SetLocalScale({1.0f, 1.0f, 1.0f});
    gameObject().SetActive(true);
}

// A base claimed in the last level (the red base by the player's win, the blue base by the
// computer's) stands unowned, at full height and in its own colour again; it still takes taps.
void WrapperHexagonController::RestoreBase(Hexagon* base) {
    if (!base) return;
    base->SetHexagonStatus(HexagonStatusEnum::none);
    base->gameObject().SetLocalScale(WithY(base->gameObject().localScale(), Hexagon::kRestScale));
    if (base->meshRenderer) base->meshRenderer->SetMaterial(base->DefaultMat);
}

void WrapperHexagonController::ForgetRecords() {
    specialHexagonStatus = Kind::none;
    toBeProcessedHexagon = nullptr;
    secondToBeProcessedHexagon = nullptr;
    havingDynamiteHexagon = nullptr;
    tnt = nullptr;
    dynamite = nullptr;
    mysteryBox = nullptr;
    numbersOfEnemies = 0;
    numbersOfEnemiesAtCheckpoints = 0;
}

// A prop may be shown again once it is hidden and no other tile of this stage still points at
// it, so an old reference can never hide a prop that now stands elsewhere. The tile being
// dressed (owner) gives up its old references anyway.
bool WrapperHexagonController::PointedAtByOtherTile(const GameObject* prop,
                                                    const Hexagon& owner) const {
    return std::any_of(hexagons.begin(), hexagons.end(), [prop, &owner](const Hexagon* tile) {
        if (tile == &owner) return false;
        return tile->MysteryBox() == prop ||
               (tile->Tnt() && &tile->Tnt()->gameObject() == prop) ||
               (tile->Dynamite() && &tile->Dynamite()->gameObject() == prop);
    });
}

void WrapperHexagonController::PlaceProp(GameObject& prop, const Hexagon& tile,
                                         float height) const {
    const Vec3 at = tile.gameObject().WorldPosition();
    prop.SetWorldPosition({at.x, height, at.z});
}

GameObject* WrapperHexagonController::TakeMysteryBox(const Hexagon& tile) {
    GameObject* box = nullptr;
    for (GameObject* candidate : mysteryBoxes)
        if (!candidate->activeSelf() && !PointedAtByOtherTile(candidate, tile)) {
            box = candidate;
            break;
        }
    if (!box) {
        box = MysteryBoxPref.Instantiate(engine(), nullptr);
        if (!box) return nullptr;
        mysteryBoxes.push_back(box);
    }
    box->SetActive(true);
    PlaceProp(*box, tile, kMysteryBoxHeight);
    return box;
}

Tnt* WrapperHexagonController::TakeTnt(std::vector<class Tnt*>& pool, const Prefab<class Tnt>& pref,
                                       const Hexagon& owner, const Hexagon& tile, float height) {
    class Tnt* prop = nullptr;
    for (class Tnt* candidate : pool)
        if (!candidate->gameObject().activeSelf() &&
            !PointedAtByOtherTile(&candidate->gameObject(), owner)) {
            prop = candidate;
            break;
        }
    if (!prop) {
        prop = pref.Instantiate(engine(), nullptr);
        if (!prop) return nullptr;
        pool.push_back(prop);
    }
    prop->gameObject().SetActive(true);
    PlaceProp(prop->gameObject(), tile, height);
    return prop;
}

}  // namespace hexfront
