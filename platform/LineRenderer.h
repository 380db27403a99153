// LineRenderer: a line through points in world coordinates (the wire from a TNT charge to its
// dynamite).
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class LineRenderer final : public Component {
public:
    explicit LineRenderer(int count = 2) : points(static_cast<std::size_t>(count)) {}
    std::vector<Vec3> points;
    Color color{0.1f, 0.1f, 0.1f, 1.0f};
    float width = 0.06f;
    void SetPosition(int index, const Vec3& p) {
        if (index >= 0 && static_cast<std::size_t>(index) < points.size())
            points[static_cast<std::size_t>(index)] = p;
    }
};

}  // namespace hexfront
