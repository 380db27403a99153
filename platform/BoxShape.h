// BoxShape: a box in its object's local space (centre and size) that announces change.
//
// Colliders, walkable surfaces and navigation obstacles are such boxes. Systems keep each one's
// world box and make it again only when the box or its object's transform was set since: the
// setters bump shapeVersion(), as a transform's setters bump its version.
#pragma once

#include <cstdint>

#include "platform/Vec3.h"

namespace hexfront {

class BoxShape {
public:
    BoxShape() = default;
    BoxShape(Vec3 center, Vec3 size) : center_(center), size_(size) {}

    const Vec3& center() const { return center_; }
    const Vec3& size() const { return size_; }
    void SetCenter(const Vec3& center) {
        center_ = center;
        ++shapeVersion_;
    }
    void SetSize(const Vec3& size) {
        size_ = size;
        ++shapeVersion_;
    }
    // Changes whenever the centre or the size was set; wraps around, as only equality is asked.
    std::uint32_t shapeVersion() const { return shapeVersion_; }

private:
    Vec3 center_{};
    Vec3 size_{1.0f, 1.0f, 1.0f};
    std::uint32_t shapeVersion_ = 0;
};

}  // namespace hexfront
