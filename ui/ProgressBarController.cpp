/*
 * Moves the highlight along a bar's stage marks by restyling them through SetLook.
 */
#include "ui/ProgressBarController.h"

#include "ui/ProgressBarCheckPoint.h"

namespace hexfront {

// With mark 0 current, stage 1 shrinks mark 0 to the passed look and enlarges mark 1.
void ProgressBarController::ChangeStage(int CurrentStage) {
    ProgressBarCheckPoint* previous = currentActivateProgressBarCheckpoint;
    if (previous) previous->SetLook(PassedCheckPointSprite, ProgressBarCheckPoint::kSmallSize);
    // The sign is tested before the cast below, which would turn a negative stage into a huge
    // index.
    if (CurrentStage < 0 || CurrentStage >= static_cast<int>(ProgressBarCheckPoints.size())) return;
    ProgressBarCheckPoint* mark = ProgressBarCheckPoints[static_cast<std::size_t>(CurrentStage)];
    if (previous == mark) return;  // the same stage again: it has been passed
    currentActivateProgressBarCheckpoint = mark;
    mark->SetLook(CurrentCheckPointSprite, ProgressBarCheckPoint::kLargeSize);
}

void ProgressBarController::ResetProgressBarCheckPoints() {
    for (ProgressBarCheckPoint* mark : ProgressBarCheckPoints)
        mark->SetLook(EmptyCheckPointSprite, ProgressBarCheckPoint::kSmallSize);
}

}  // namespace hexfront
