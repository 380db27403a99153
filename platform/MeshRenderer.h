// MeshRenderer: draws its object's mesh with replaceable materials in material slots.
//
// The mesh is named by kind (the renderer knows how to draw each kind); slot 0 is `material`.
// A renderer may own a private copy of a material (made by InstanceMaterial) when one object must
// be tinted alone; the copy lives as long as the renderer.
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"

namespace hexfront {

enum class MeshKind {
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
    MeshRenderer(MeshKind kind, const Material* material) : mesh(kind), materials{material} {}

    MeshKind mesh;
    bool visible = true;
    std::vector<const Material*> materials;  // not owned, except a copy from InstanceMaterial

    // How the feedback effects change the drawing only: the mesh is drawn moved (world units) and
    // scaled (along its object's axes) by these, lightened towards white by a glow of 0 to 1 and
    // shaded towards black by one of 0 to -1.
    // The object itself, and so its collider and obstacle, stays where play put it.
    Vec3 drawOffset{};
    Vec3 drawScale{1.0f, 1.0f, 1.0f};
    float drawGlow = 0.0f;

    const Material* material() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(const Material* m) {
        if (materials.empty())
            materials.push_back(m);
        else
            materials[0] = m;
    }
    void SetMaterials(std::vector<const Material*> slots) { materials = std::move(slots); }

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
    std::unique_ptr<Material> own_;
};

}  // namespace hexfront
