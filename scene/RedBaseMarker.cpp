/*
 * Polls the board on each update, switches the marker to match, and while it is up works out its
 * pose afresh from the engine clock, so no animation state is kept between frames.
 */
#include "scene/RedBaseMarker.h"

#include <cmath>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hexfront {

// False also while a parent of the marker is switched off, whatever its own flag says.
bool RedBaseMarker::Shown() const { return shown && shown->ActiveInHierarchy(); }

void RedBaseMarker::Update() {
    if (!board || !shown || !beacon || !spot) return;
    const Hexagon* base = board->BaseRedHexagon();
    const bool show = base && board->RedBaseIsCandidate();
    if (shown->activeSelf() != show) shown->SetActive(show);
    if (!show) return;
    constexpr double kTwoPi = 6.283185307179586;
    // At 0.4 seconds into a pulse, phase is 0.5 and wave is 1: the beacon is at its highest, 0.85,
    // and the spot at its narrowest, 1.35.
    const double phase = std::fmod(engine().time(), kPulseSeconds) / kPulseSeconds;
    const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * phase));  // 0 to 1 and back
    const Vec3 at = base->gameObject().WorldPosition();
    const Vec3 centre{at.x, at.y + kBaseTop, at.z - kTowardsBoard};
    shown->SetWorldPosition(centre);
    beacon->SetLocalPosition({0.0f, kHover + kBob * wave, 0.0f});
    beacon->SetLocalScale({kBeaconWidth, kBeaconThickness, kBeaconWidth});
    // The spot is widest while the beacon is low, as a shadow would be.
    const float spotWidth = kSpotWidth + kSpotSwell * (1.0f - wave);
    spot->SetLocalPosition({0.0f, 0.005f, 0.0f});
    spot->SetLocalScale({spotWidth, kSpotThickness, spotWidth});
}

}  // namespace hexfront
