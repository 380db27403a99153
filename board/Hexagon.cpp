/*
 * Turns a tile's changes of state into material, height, collider and obstacle settings. In a turn
 * the board calls SetMaterialAndYScale to raise a candidate, and the end of that tween lets
 * OnClick pass taps on. ChangeHexagon then claims the tile and sinks it, and its closing event
 * brings the board back to call SetHexagonWalkable. ResetHexagon undoes all this before the stage
 * is used again.
 */
#include "board/Hexagon.h"

#include <string>

#include "board/AIPathFinder.h"
#include "board/Tnt.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshObstacle.h"
#include "platform/TextLabel.h"

namespace hexfront {

void Hexagon::OnEnable() { FindPathFinder(); }

AIPathFinder* Hexagon::FindPathFinder() {
    // Looked up once and kept; while the component is absent, each call searches again and returns
    // null.
    if (!PathFinder) PathFinder = gameObject().GetComponent<AIPathFinder>();
    return PathFinder;
}

// The comparison is exact, so a tile at 1.54 on its way up does not count; the rise has to end on
// kRaisedScale itself.
bool Hexagon::StandsRaised() const { return gameObject().localScale().y == kRaisedScale; }

float Hexagon::PathFindingFCost() {
    if (AIPathFinder* finder = FindPathFinder()) pathFindingFCost = finder->FCost();
    return pathFindingFCost;
}

// The number and the black material must be set before this call, as both are read here: subtract
// with 5 shows "-5". Kinds without a case only store the kind and clear the text.
void Hexagon::SetSettingsOfSpecialHexagonStatus(SpecialHexagonStatusEnum kind) {
    SpecialHexagonStatusText->text.clear();
    specialHexagonStatus = kind;
    GameObject& label = SpecialHexagonStatusText->gameObject();
    switch (kind) {
        case SpecialHexagonStatusEnum::x2:
        case SpecialHexagonStatusEnum::x3:
            label.SetActive(true);
            SpecialHexagonStatusText->text = ToString(kind);
            break;
        case SpecialHexagonStatusEnum::black:
            meshRenderer->SetMaterial(blackMat);
            break;
        case SpecialHexagonStatusEnum::cucumber:
            label.SetActive(true);
            break;
        case SpecialHexagonStatusEnum::subtract:
            label.SetActive(true);
            SpecialHexagonStatusText->text = "-" + std::to_string(specialHexagonStatusInfo);
            break;
        default:
            break;
    }
}

void Hexagon::OnClick() {
    if (specialHexagonStatus == SpecialHexagonStatusEnum::black) return;
    if (!canBeCooked) return;
    OnClickAction.Raise(this);
}

void Hexagon::ChangeHexagon(HexagonStatusEnum status, const Material* material) {
    // A black tile starts no tween and so raises no claim-end event; nothing may wait for one from
    // it.
    if (specialHexagonStatus == SpecialHexagonStatusEnum::black) return;
    hexagonStatus = status;
    meshRenderer->SetMaterial(material);
    const bool lejyoner = specialHexagonStatus == SpecialHexagonStatusEnum::lejyoner;
    if (lejyoner) {
        BoxColider->SetCenter(kColliderCenter);
        BoxColider->SetSize(kColliderSize);
    }
    engine().tweens().ScaleY(gameObject(), kClaimedScale,
                             lejyoner ? kLejyonerClaimSeconds : kMoveSeconds,
                             [this] { TweenOnComplateAction.Raise(this); });
    // A subtract tile opens to walkers as soon as it is claimed, without waiting for the tween to
    // end.
    if (specialHexagonStatus == SpecialHexagonStatusEnum::subtract) SetHexagonWalkable();
}

void Hexagon::SetMaterialAndYScale(float YScale, float /*Ypos*/, const Material* material,
                                   bool /*outlinerEnableStatus*/) {
    if (specialHexagonStatus == SpecialHexagonStatusEnum::black) return;
    float target = YScale;
    // At rest a lejyoner tile lies at 0.3, not 1.0, so a request for kRestScale is redirected.
    if (specialHexagonStatus == SpecialHexagonStatusEnum::lejyoner && YScale == kRestScale)
        target = kClaimedScale;
    // Set when the tween ends, whether the tile rose or sank, and cleared only by ResetHexagon.
    engine().tweens().ScaleY(gameObject(), target, kMoveSeconds, [this] { canBeCooked = true; });
    // Takes the height asked for, not target: MoveLejyoners looks for kRestScale, and 0.3 would
    // match neither of its cases and leave the soldiers behind.
    if (specialHexagonStatus == SpecialHexagonStatusEnum::lejyoner) MoveLejyoners(YScale);
    meshRenderer->SetMaterial(material);
}

// The waiting soldiers ride with the tile: down to 0.3 when it is lowered, up to 1.55 (a little
// quicker than the tile) when it rises; other heights leave them where they are.
void Hexagon::MoveLejyoners(float YScale) {
    double seconds = 0.0;
    float height = 0.0f;
    if (YScale == kRestScale) {
        seconds = kMoveSeconds;
        height = kClaimedScale;
    } else if (YScale == kRaisedScale) {
        seconds = kLejyonerRiseSeconds;
        height = kRaisedScale;
    } else {
        return;
    }
    for (const WaitingSoldier& waiting : lejyoners) engine().tweens().MoveY(*waiting.object, height, seconds);
}

void Hexagon::SetHexagonWalkable() {
    NavmeshObstacle->enabled = false;
    NavmeshObstacle->SetCenter(kWalkableObstacleCenter);
}

void Hexagon::ResetHexagon() {
    SpecialHexagonStatusText->text.clear();
    // Props are only hidden; the tile keeps its pointers to them.
    if (mysteryBox) mysteryBox->SetActive(false);
    if (tnt) tnt->gameObject().SetActive(false);
    if (dynamite) dynamite->gameObject().SetActive(false);
    hexagonStatus = HexagonStatusEnum::none;
    specialHexagonStatus = SpecialHexagonStatusEnum::none;
    pathFindingFCost = 0.0f;
    canBeCooked = false;
    boomEnabled = false;
    if (AIPathFinder* finder = FindPathFinder()) {
        finder->SetBaseHexagonPos({});
        finder->SetTargetHexagonPos({});
    }
    meshRenderer->SetMaterial(DefaultMat);
    lejyoners.clear();
    GameObject& tile = gameObject();
    tile.SetLocalScale({1.0f, 1.0f, 1.0f});
    tile.SetLocalPosition(WithY(tile.localPosition(), kResetLocalHeight));
    // The world height has the last word: the tile ends at world y = 0 whatever its parent's
    // height.
    Vec3 world = tile.WorldPosition();
    world.y = 0.0f;
    tile.SetWorldPosition(world);
    BoxColider->SetCenter(kColliderCenter);
    BoxColider->SetSize(kColliderSize);
    NavmeshObstacle->enabled = true;
    NavmeshObstacle->SetCenter({});
}

// Reaches the tile and its direct neighbours, no further. Passing false also clears a neighbour
// that another tile's Boom had marked.
void Hexagon::Boom(bool flag) {
    boomEnabled = flag;
    for (Hexagon* tile : forwardNeighbors) tile->boomEnabled = flag;
    for (Hexagon* tile : backNeighbors) tile->boomEnabled = flag;
}

}  // namespace hexfront
