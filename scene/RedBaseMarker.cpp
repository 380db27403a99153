#include "scene/RedBaseMarker.h"

#include <cmath>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hexfront {

bool RedBaseMarker::Shown() const { return beacon && beacon->ActiveInHierarchy(); }

void RedBaseMarker::Update() {
    if (!board || !beacon) return;
    const Hexagon* base = board->BaseRedHexagon();
    const bool show = base && board->RedBaseIsCandidate();
    if (beacon->activeSelf() != show) beacon->SetActive(show);
    if (!show) return;
    constexpr double kTwoPi = 6.283185307179586;
    const double phase = std::fmod(engine().time(), kPulseSeconds) / kPulseSeconds;
    const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * phase));  // 0 to 1 and back
    const Vec3 at = base->gameObject().WorldPosition();
    beacon->SetWorldPosition({at.x, at.y + kHoverHeight + kBobHeight * wave, at.z - kTowardsBoard});
    const float width = kWidth * (1.0f + kSwell * wave);
    beacon->localScale = {width, kThickness, width};
}

}  // namespace hexfront
