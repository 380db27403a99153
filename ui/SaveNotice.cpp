/*
 * Chooses the notice on each update, with a failed write outranking an unreadable load, and writes
 * the label only when its text differs.
 */
#include "ui/SaveNotice.h"

#include "platform/Engine.h"
#include "platform/ui/UIText.h"
#include "ui/UIManager.h"

namespace hexfront {

void SaveNotice::Update() {
    if (!Label) return;
    const IntStore& store = engine().services().store();
    // Never cleared again, so coming back to the start screen does not revive the load notice.
    if (Screens && Screens->CurrentFrame() && Screens->CurrentFrameIndex() != UIManager::kStartFrame)
        startLeft_ = true;
    const char* line = "";
    if (!store.writeProblem().empty())
        line = kCannotSave;
    else if (!store.loadProblem().empty() && !startLeft_)
        line = kCouldNotRead;
    if (Label->text != line) Label->text = line;
}

}  // namespace hexfront
