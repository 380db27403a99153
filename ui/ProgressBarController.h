// ProgressBarController: one stage progress bar, with one mark per stage between two end marks
// that carry the current and the next level number. The interface holds one bar per stage count.
//
// It remembers the mark it made current last and never forgets it, not even across a reset, so a
// bar used again shows that old mark as passed from the first stage change of the new level.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace hexfront {

class ProgressBarCheckPoint;

class ProgressBarController : public Component {
public:
    // Scene-set; the marks are children of this bar, owned by the engine.
    ProgressBarCheckPoint* InitalCheckPoint = nullptr;
    ProgressBarCheckPoint* EndCheckPoint = nullptr;
    std::vector<ProgressBarCheckPoint*> ProgressBarCheckPoints;  // stage order
    std::string EmptyCheckPointSprite;
    std::string PassedCheckPointSprite;
    std::string CurrentCheckPointSprite;

    // Makes the mark of CurrentStage current and the previous current mark passed; called again
    // with the same stage it leaves that mark passed. A stage beyond the marks changes nothing.
    void ChangeStage(int CurrentStage);
    // Every stage mark looks empty; the remembered current mark is kept.
    void ResetProgressBarCheckPoints();

    ProgressBarCheckPoint* CurrentActivateProgressBarCheckpoint() const {
        return currentActivateProgressBarCheckpoint;
    }

private:
    ProgressBarCheckPoint* currentActivateProgressBarCheckpoint = nullptr;  // one of the marks
};

}  // namespace hexfront
