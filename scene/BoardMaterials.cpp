/*
 * Searches the engine's objects for a BoardMaterials component and creates a holder only when none
 * has one.
 */
#include "scene/BoardMaterials.h"

#include "platform/Engine.h"

namespace hexfront {

BoardMaterials& SceneBoardMaterials(Engine& engine) {
    for (const auto& object : engine.objects())
        if (auto* found = object->GetComponent<BoardMaterials>()) return *found;
    return *engine.CreateObject("BoardMaterials")->AddComponent<BoardMaterials>();
}

}  // namespace hexfront
