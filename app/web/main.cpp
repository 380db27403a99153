// hexfront in the browser: the game scene on the web front end, with its tiles described for the
// page's test hook (screen position in CSS pixels, height, owner and kind).
#include "app/web/WebApp.h"
#include "board/Hexagon.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "scene/GameScene.h"

namespace {

void DescribeTiles(hexfront::GameView& view, nlohmann::json& state) {
    nlohmann::json tiles = nlohmann::json::array();
    const auto& objects = view.engine().objects();
    for (std::size_t id = 0; id < objects.size(); ++id) {
        const auto& o = objects[id];
        auto* tile = o->GetComponent<hexfront::Hexagon>();
        if (!tile || !o->ActiveInHierarchy()) continue;
        hexfront::Vec3 top = o->WorldPosition();
        if (tile->BoxColider) {
            hexfront::Vec3 lo, hi;
            tile->BoxColider->WorldBounds(lo, hi);
            top = {(lo.x + hi.x) * 0.5f, hi.y, (lo.z + hi.z) * 0.5f};
        }
        hexfront::Vec3 p = view.WorldToLogical(top);
        // Next to the blue front: a raised tile here is one the player may take.
        bool nextToBlue = false;
        for (const hexfront::Hexagon* back : tile->BackNeighbors())
            if (back && (back->HexagonStatus() == hexfront::HexagonStatusEnum::blue ||
                         back->gameObject().name() == "BaseBlueHexagon"))
                nextToBlue = true;
        tiles.push_back({{"id", id},
                         {"name", o->name()},
                         {"x", p.x},
                         {"y", p.y},
                         {"onScreen", p.z > 0.0f},
                         {"height", o->localScale.y},
                         {"owner", static_cast<int>(tile->HexagonStatus())},
                         {"kind", static_cast<int>(tile->SpecialHexagonStatus())},
                         {"nextToBlue", nextToBlue}});
    }
    state["tiles"] = tiles;
}

}  // namespace

int main() {
    hexfront::RunWeb(
        [](hexfront::Engine& engine) {
            hexfront::GameScene scene = hexfront::BuildGameScene(engine);
            return hexfront::SceneRoots{scene.camera, scene.uiRoot};
        },
        DescribeTiles);
    return 0;
}
