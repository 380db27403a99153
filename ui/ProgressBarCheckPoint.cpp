/*
 * Applies a look to one mark, skipping the rectangle or the picture if it is not set.
 */
#include "ui/ProgressBarCheckPoint.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace hexfront {

void ProgressBarCheckPoint::SetLook(const std::string& sprite, Vec2 size) {
    if (markRect) markRect->SetSize(size);
    if (Image) Image->sprite = sprite;
}

}  // namespace hexfront
