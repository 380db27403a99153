// HexagonGroundController: tints the decorative ground tiles once before the first frame, each
// with a green drawn from its list, so the grass beside the board is not one flat colour.
//
// The draws come from the game's shared generator, so this controller must start before the
// game controller builds its first level (the scene creates it first).
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class HexagonGround;

class HexagonGroundController : public Component {
public:
    // Scene-set: the tiles to tint (objects owned by the engine) and the greens to choose from,
    // which must not be empty while there are tiles.
    std::vector<HexagonGround*> HexagonGrounds;
    std::vector<Color> GreenColor;

    void Start() override;
};

}  // namespace hexfront
