/*
 * Copies both end points' world positions into the wire's line, so later moves need another call.
 */
#include "board/Tnt.h"

#include "platform/GameObject.h"
#include "platform/LineRenderer.h"

namespace hexfront {

void Tnt::DrawLine() {
    if (!lineRenderer || !OutPoint || !Inpoint) return;
    lineRenderer->SetPosition(0, OutPoint->WorldPosition());
    lineRenderer->SetPosition(1, Inpoint->WorldPosition());
}

}  // namespace hexfront
