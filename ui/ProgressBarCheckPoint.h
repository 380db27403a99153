// ProgressBarCheckPoint: one mark of a stage progress bar. The bar gives it a look (a picture and
// a size); the two end marks also carry a level number.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class UIImage;
class UIRect;
class UIText;

class ProgressBarCheckPoint : public Component {
public:
    static constexpr Vec2 kSmallSize{50.0f, 50.0f};
    static constexpr Vec2 kLargeSize{100.0f, 100.0f};

    // Scene-set; all on this mark's object or its children, owned by the engine.
    UIText* LevelIndexText = nullptr;  // written only on the two end marks
    UIImage* Image = nullptr;
    UIRect* markRect = nullptr;

    // Gives the mark a picture and an on-screen size.
    void SetLook(const std::string& sprite, Vec2 size);
};

}  // namespace hexfront
