// The board's rules for the tiles of the current stage, written out so the debug build can check
// them.
//
// A tile's owner and its look are set apart (the owner by a claim, the material by a claim, a rise
// or a drop), so nothing but this check sees a tile that plays as one side's and shows as
// another's, or a claim end heard twice, which would hand the turn over twice.
#include <algorithm>
#include <string>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace hexfront {

std::string HexagonController::TileFault(const Hexagon& tile) const {
    const Material* look = tile.meshRenderer ? tile.meshRenderer->material() : nullptr;
    const std::string which = "tile " + tile.gameObject().name() + " (object " + std::to_string(tile.gameObject().id()) +
                              ", shown in " + (look ? look->name : std::string("nothing")) + ") ";
    const HexagonStatusEnum owner = tile.HexagonStatus();
    if (tile.SpecialHexagonStatus() == SpecialHexagonStatusEnum::black) {
        if (owner != HexagonStatusEnum::none) return which + "is black but claimed";
        if (look != BlackMat) return which + "is black but not shown black";
    }
    // A claimed tile may be raised again as a candidate (in a candidate's colour), but never looks
    // unclaimed or claimed by the other side.
    if (owner == HexagonStatusEnum::blue && (look == DefaultMat || look == HexagonLightRedMat))
        return which + "is blue's but does not show it";
    if (owner == HexagonStatusEnum::red && (look == DefaultMat || look == HexagonLightBlueMat))
        return which + "is red's but does not show it";
    if (owner == HexagonStatusEnum::none && (look == HexagonLightBlueMat || look == HexagonLightRedMat))
        return which + "is unclaimed but shown as claimed";
    // A mystery box that reveals lejyoners is claimed first and hands its soldiers over a moment
    // later, so a claimed lejyoner tile may still have some waiting.
    if (!tile.Lejyoners().empty() && tile.SpecialHexagonStatus() != SpecialHexagonStatusEnum::lejyoner)
        return which + "has soldiers waiting but is no lejyoner tile";
    if (tile.TweenOnComplateAction.Count(this, kBakeMesh) > 1) return which + "has its claim end heard more than once";
    return {};
}

std::string HexagonController::StageFault() const {
    const WrapperHexagonController* stage = CurrentStage();
    if (!stage) return {};
    for (const Hexagon* tile : stage->hexagons)
        if (std::string fault = tile ? TileFault(*tile) : std::string(); !fault.empty()) return fault;
    for (const Hexagon* base : {stage->BaseBlueHexagon, stage->BaseRedHexagon})
        if (std::string fault = base ? TileFault(*base) : std::string(); !fault.empty()) return fault;
    // A candidate list names tiles of this stage, each once: a tile listed twice rises twice and
    // is dropped once, one of another stage is raised where nobody plays.
    for (const auto* list : {&tempBlueHexagon, &tempRedHexagon}) {
        const char* whose = list == &tempBlueHexagon ? "the player's" : "the computer's";
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Hexagon* tile = (*list)[i];
            const bool onStage = tile == stage->BaseBlueHexagon || tile == stage->BaseRedHexagon ||
                                 std::find(stage->hexagons.begin(), stage->hexagons.end(), tile) != stage->hexagons.end();
            if (!onStage) return std::string(whose) + " candidates name a tile of another stage";
            if (std::find(list->begin() + static_cast<std::ptrdiff_t>(i) + 1, list->end(), tile) != list->end())
                return std::string(whose) + " candidates name tile " + tile->gameObject().name() + " twice";
        }
    }
    return {};
}

}  // namespace hexfront
