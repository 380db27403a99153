// Test-only views of the board controller's and the stage's private state.
#pragma once

#include <vector>

#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"

namespace hexfront {

class HexagonControllerProbe {
public:
    explicit HexagonControllerProbe(HexagonController& c) : c_(c) {}
    WhoEnum whoIsNext() const { return c_.whoIsNext; }
    bool isFight() const { return c_.isFight; }
    bool fullBlue() const { return c_.whoIsNextFullBlue; }
    const std::vector<Hexagon*>& tempBlue() const { return c_.tempBlueHexagon; }
    const std::vector<Hexagon*>& tempRed() const { return c_.tempRedHexagon; }
    std::vector<Hexagon*>& tempBlueList() { return c_.tempBlueHexagon; }
    Hexagon* blueFront() const { return c_.currentBluePlayerHexagon; }
    Hexagon* redFront() const { return c_.currentRedPlayerHexagon; }
    Hexagon* Target() const { return c_.FindTarget(); }
    std::size_t pathFinders() const { return c_.aiPathFinders.size(); }
    // The name the board listens to a tile's claim end by.
    static constexpr const char* kClaimEndName = HexagonController::kBakeMesh;

private:
    HexagonController& c_;
};

}  // namespace hexfront
