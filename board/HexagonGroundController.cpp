#include "board/HexagonGroundController.h"

#include "board/HexagonGround.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace hexfront {

void HexagonGroundController::Start() {
    if (GreenColor.empty()) return;  // nothing to choose from: the tiles keep their look
    const int count = static_cast<int>(GreenColor.size());
    for (HexagonGround* ground : HexagonGrounds) {
        const int index = engine().random().Range(0, count);
        if (!ground || !ground->meshRenderer) continue;
        // Each tile gets its own copy of the material, so tiles can differ.
        ground->meshRenderer->InstanceMaterial().color = GreenColor[static_cast<std::size_t>(index)];
    }
}

}  // namespace hexfront
