// MeshRenderer: draws its object's mesh with replaceable materials in material slots.
//
// The mesh is named by kind (the renderer knows how to draw each kind); slot 0 is `material`.
// A renderer may own a private copy of a material (made by InstanceMaterial) when one object must
// be tinted alone; the copy lives as long as the renderer.
#pragma once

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
    MeshRenderer(MeshKind kind, const Material* material) : mesh(kind), slot0_(material) {}

    MeshKind mesh;
    bool visible = true;

private:
    // Declared here so it packs with the flags above: the slots held in slot0_ (none or one),
    // while there is no spare_.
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
        if (spare_ && !spare_->slots.empty()) return spare_->slots;
        return {&slot0_, slotCount_};
    }
    const Material* material() const {
        const auto slots = materials();
        return slots.empty() ? nullptr : slots[0];
    }
    void SetMaterial(const Material* m) {
        if (spare_ && !spare_->slots.empty()) {
            spare_->slots[0] = m;
            return;
        }
        slot0_ = m;
        slotCount_ = 1;
    }
    void SetMaterials(std::initializer_list<const Material*> slots) {
        if (slots.size() <= 1) {
            if (spare_) spare_->slots.clear();
            slot0_ = slots.size() == 1 ? *slots.begin() : nullptr;
            slotCount_ = static_cast<std::uint8_t>(slots.size());
        } else {
            Spare().slots.assign(slots.begin(), slots.end());
        }
    }

    // This renderer's own copy of its slot-0 material, so its colour can change alone.
    Material& InstanceMaterial() {
        SpareRoom& spare = Spare();
        if (!spare.own) {
            spare.own = std::make_unique<Material>(material() ? *material() : Material{});
            spare.own->name += " (Instance)";
        }
        SetMaterial(spare.own.get());
        return *spare.own;
    }

private:
    // What few renderers need: a soldier's body has one slot and no copy of its own, a crown has
    // two slots, a ground tile a copy. A renderer with more than one slot keeps all of them here.
    struct SpareRoom {
        std::vector<const Material*> slots;
        std::unique_ptr<Material> own;
    };
    SpareRoom& Spare() {
        if (!spare_) spare_ = std::make_unique<SpareRoom>();
        return *spare_;
    }

    const Material* slot0_;
    std::unique_ptr<SpareRoom> spare_;  // owned; made when first needed
};

}  // namespace hexfront
