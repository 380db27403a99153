// HexagonGround: one decorative ground tile beside the board. It only carries its renderer, so the
// ground controller can give it a tint of its own.
#pragma once

#include "platform/Component.h"

namespace hexfront {

class MeshRenderer;

class HexagonGround : public Component {
public:
    MeshRenderer* meshRenderer = nullptr;  // scene-set; on this tile's object
};

}  // namespace hexfront
