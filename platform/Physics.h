// Physics: the engine system that finds trigger contacts between box colliders and reports them.
//
// Only layers that meet in PhysicsLayers take part. Each step the boxes of the active colliders
// are gathered into arrays and sorted into a uniform grid over the ground plane (x, z); a pair is
// tested only when both boxes share a cell, and counted only in the cell holding the low corner of
// their overlap, so no pair is tested twice and no pass over all pairs is made. Contacts are kept
// sorted by collider index: OnTriggerEnter goes to both objects' components at a contact's first
// step, then OnTriggerStay on every later step while it lasts, each in that fixed order. A report
// may deactivate objects; pairs whose object is no longer active are skipped from then on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/PhysicsLayers.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoxCollider;

class Physics : public EngineSystem {
public:
    static constexpr float kCellSize = 1.0f;
    static constexpr int kMaxGridSide = 2048;

    explicit Physics(Engine& engine);
    int FixedOrder() const override { return 10; }
    void FixedStep(float dt) override;

    // Contacts found by the last step.
    std::size_t ContactCount() const { return contacts_.size(); }
    // True when the two colliders touched at the last step.
    bool InContact(const BoxCollider* a, const BoxCollider* b) const;

private:
    struct Box {
        float minX, minY, minZ, maxX, maxY, maxZ;
    };

    void SyncColliders();
    void GatherBoxes();
    void BuildGrid();
    void FindPairs();
    void Report();
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }
    int CellX(float x) const;
    int CellZ(float z) const;
    bool Live(std::uint32_t index) const;
    // Layers taking part, one cell list each.
    static constexpr int kGroups = 3;
    static constexpr int kGroupLayer[kGroups] = {PhysicsLayers::kBlueSoldier, PhysicsLayers::kRedSoldier,
                                                 PhysicsLayers::kTile};
    static int Group(int layer) {
        return layer == PhysicsLayers::kBlueSoldier ? 0 : layer == PhysicsLayers::kRedSoldier ? 1 : 2;
    }

    std::size_t scannedObjects_ = static_cast<std::size_t>(-1);
    std::vector<BoxCollider*> colliders_;  // not owned; in object order

    // Per step: the colliders taking part, their boxes and layers.
    std::vector<std::uint32_t> active_;
    std::vector<Box> boxes_;
    std::vector<int> layers_;

    // Grid over the active boxes.
    float originX_ = 0.0f, originZ_ = 0.0f;
    float cell_ = kCellSize;
    int cols_ = 0, rows_ = 0;
    std::size_t cells_ = 0;
    std::vector<int> cellStart_, cellCursor_, cellItems_;

    std::vector<std::uint64_t> contacts_;  // this step's, sorted; collider indexes
    std::vector<std::uint64_t> previous_;  // last step's
    std::vector<std::uint32_t> partners_;  // scratch of one collider's pairs
    std::vector<std::uint8_t> isNew_;
};

}  // namespace hexfront
