// MeshRenderer: draws its object's mesh with replaceable materials in material slots.
//
// The mesh is named by kind (the renderer knows how to draw each kind); slot 0 is `material`.
// A renderer may own a private copy of a material (made by InstanceMaterial) when one object must
// be tinted alone; the copy lives as long as the renderer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"

namespace hexfront {

enum class MeshKind : std::uint8_t {
    HexPrism,    // a board tile
    BaseTile,    // a base platform
    Box,         // walls, doors, props
    Soldier,     // the soldier figure (body)
    Crown,       // a king's crown
    MysteryBox,
    TntCharge,
    Dynamite,
    GroundHex,   // decorative ground tile
    Plane,
    Ring,        // a flat hexagonal outline the size of a tile (a tap's ripple)
};

class MeshRenderer final : public Component {
public:
    MeshRenderer(MeshKind kind, const Material* material) : mesh(kind), slots_{material, nullptr} {}

    MeshKind mesh;
    bool visible = true;

private:
    // Declared here so it packs with the flags above: slots_ holds this many, while there is no
    // moreSlots_.
    std::uint8_t slotCount_ = 1;

public:
    // How the feedback effects change the drawing only: the mesh is drawn moved (world units) and
    // scaled (along its object's axes) by these, lightened towards white by a glow of 0 to 1 and
    // shaded towards black by one of 0 to -1.
    // The object itself, and so its collider and obstacle, stays where play put it.
    float drawGlow = 0.0f;
    Vec3 drawOffset{};
    Vec3 drawScale{1.0f, 1.0f, 1.0f};

    // The material slots, slot 0 first; not owned, except a copy from InstanceMaterial.
    std::span<const Material* const> materials() const {
        return moreSlots_ ? std::span<const Material* const>(*moreSlots_)
                          : std::span<const Material* const>(slots_, slotCount_);
    }
    const Material* material() const { return slotCount_ == 0 && !moreSlots_ ? nullptr : materials()[0]; }
    void SetMaterial(const Material* m) {
        if (moreSlots_) {
            (*moreSlots_)[0] = m;
            return;
        }
        slots_[0] = m;
        if (slotCount_ == 0) slotCount_ = 1;
    }
    void SetMaterials(std::initializer_list<const Material*> slots) {
        if (slots.size() <= kInlineSlots) {
            moreSlots_.reset();
            std::copy(slots.begin(), slots.end(), slots_);
            slotCount_ = static_cast<std::uint8_t>(slots.size());
        } else {
            moreSlots_ = std::make_unique<std::vector<const Material*>>(slots);
        }
    }

    // This renderer's own copy of its slot-0 material, so its colour can change alone.
    Material& InstanceMaterial() {
        if (!own_) {
            own_ = std::make_unique<Material>(material() ? *material() : Material{});
            own_->name += " (Instance)";
        }
        SetMaterial(own_.get());
        return *own_;
    }

private:
    // Every soldier has a renderer of one slot and a crown has two: up to two live here, and a
    // renderer with more keeps all of its slots in moreSlots_ instead.
    static constexpr std::size_t kInlineSlots = 2;
    const Material* slots_[kInlineSlots]{};
    std::unique_ptr<std::vector<const Material*>> moreSlots_;
    std::unique_ptr<Material> own_;
};

}  // namespace hexfront
