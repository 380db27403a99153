#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/PhysicsLayers.h"

namespace hexfront {

Physics::Physics(Engine& engine) : EngineSystem(engine) {}

void Physics::FixedStep(float /*dt*/) {
    SyncColliders();
    GatherBoxes();
    BuildGrid();
    FindPairs();
    Report();
}

bool Physics::InContact(const BoxCollider* a, const BoxCollider* b) const {
    auto indexOf = [&](const BoxCollider* c) -> std::int64_t {
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i] == c) return static_cast<std::int64_t>(i);
        return -1;
    };
    std::int64_t ia = indexOf(a), ib = indexOf(b);
    if (ia < 0 || ib < 0) return false;
    if (ia > ib) std::swap(ia, ib);
    return std::binary_search(contacts_.begin(), contacts_.end(),
                              Key(static_cast<std::uint32_t>(ia), static_cast<std::uint32_t>(ib)));
}

void Physics::SyncColliders() {
    const auto& objects = engine().objects();
    if (objects.size() == scannedObjects_) return;
    scannedObjects_ = objects.size();
    std::vector<BoxCollider*> found;
    found.reserve(colliders_.size() + 64);
    for (const auto& o : objects)
        for (const auto& c : o->components())
            if (auto* box = dynamic_cast<BoxCollider*>(c.get())) found.push_back(box);
    // Objects only ever join at the end, so old colliders keep their relative order: map the
    // remembered contacts onto the new indexes by walking both lists together.
    std::vector<std::uint32_t> remap(colliders_.size(), 0);
    std::vector<std::uint8_t> kept(colliders_.size(), 0);
    std::size_t j = 0;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        while (j < found.size() && found[j] != colliders_[i]) ++j;
        if (j < found.size()) {
            remap[i] = static_cast<std::uint32_t>(j);
            kept[i] = 1;
        }
    }
    std::vector<std::uint64_t> moved;
    for (std::uint64_t key : contacts_) {
        auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        if (kept[a] && kept[b]) moved.push_back(Key(remap[a], remap[b]));
    }
    std::sort(moved.begin(), moved.end());
    contacts_ = std::move(moved);
    colliders_ = std::move(found);
}

void Physics::GatherBoxes() {
    active_.clear();
    boxes_.clear();
    layers_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        BoxCollider* c = colliders_[i];
        int layer = c->gameObject().layer;
        if (!c->enabled || !c->gameObject().ActiveInHierarchy() || !PhysicsLayers::TakesPart(layer)) continue;
        Vec3 mn, mx;
        c->WorldBounds(mn, mx);
        active_.push_back(static_cast<std::uint32_t>(i));
        boxes_.push_back({mn.x, mn.y, mn.z, mx.x, mx.y, mx.z});
        layers_.push_back(layer);
    }
}

int Physics::CellX(float x) const {
    return std::clamp(static_cast<int>((x - originX_) / cell_), 0, cols_ - 1);
}
int Physics::CellZ(float z) const {
    return std::clamp(static_cast<int>((z - originZ_) / cell_), 0, rows_ - 1);
}

void Physics::BuildGrid() {
    const std::size_t n = active_.size();
    cols_ = rows_ = 0;
    if (n == 0) return;
    float minX = boxes_[0].minX, minZ = boxes_[0].minZ, maxX = boxes_[0].maxX, maxZ = boxes_[0].maxZ;
    for (const Box& b : boxes_) {
        minX = std::min(minX, b.minX);
        minZ = std::min(minZ, b.minZ);
        maxX = std::max(maxX, b.maxX);
        maxZ = std::max(maxZ, b.maxZ);
    }
    originX_ = minX;
    originZ_ = minZ;
    // Far-flung boxes make the cells coarser rather than the grid huge.
    cell_ = kCellSize;
    while ((maxX - minX) / cell_ > kMaxGridSide || (maxZ - minZ) / cell_ > kMaxGridSide) cell_ *= 2.0f;
    cols_ = static_cast<int>((maxX - minX) / cell_) + 1;
    rows_ = static_cast<int>((maxZ - minZ) / cell_) + 1;
    const std::size_t cells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);

    // One list per layer and cell, so a box only walks the layers it meets: a packed crowd
    // never scans its own side.
    cells_ = cells;
    const std::size_t lists = cells * kGroups;
    cellStart_.assign(lists + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const Box& b = boxes_[k];
        const std::size_t base = static_cast<std::size_t>(Group(layers_[k])) * cells;
        int x0 = CellX(b.minX), x1 = CellX(b.maxX), z0 = CellZ(b.minZ), z1 = CellZ(b.maxZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++cellStart_[base + static_cast<std::size_t>(z * cols_ + x) + 1];
    }
    for (std::size_t c = 0; c < lists; ++c) cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(static_cast<std::size_t>(cellStart_[lists]));
    cellCursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const Box& b = boxes_[k];
        const std::size_t base = static_cast<std::size_t>(Group(layers_[k])) * cells;
        int x0 = CellX(b.minX), x1 = CellX(b.maxX), z0 = CellZ(b.minZ), z1 = CellZ(b.maxZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                cellItems_[static_cast<std::size_t>(cellCursor_[base + static_cast<std::size_t>(z * cols_ + x)]++)] =
                    static_cast<int>(k);
    }
}

void Physics::FindPairs() {
    previous_.swap(contacts_);
    contacts_.clear();
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const Box& a = boxes_[k];
        const int layerA = layers_[k];
        partners_.clear();
        int x0 = CellX(a.minX), x1 = CellX(a.maxX), z0 = CellZ(a.minZ), z1 = CellZ(a.maxZ);
        const int groupA = Group(layerA);
        for (int g = 0; g < kGroups; ++g) {
            if (!PhysicsLayers::Meet(kGroupLayer[groupA], kGroupLayer[g])) continue;
            const std::size_t base = static_cast<std::size_t>(g) * cells_;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    std::size_t c = base + static_cast<std::size_t>(z * cols_ + x);
                    for (int it = cellStart_[c]; it < cellStart_[c + 1]; ++it) {
                        std::size_t j = static_cast<std::size_t>(cellItems_[static_cast<std::size_t>(it)]);
                        if (j <= k) continue;
                        const Box& b = boxes_[j];
                        if (a.maxX < b.minX || b.maxX < a.minX || a.maxZ < b.minZ || b.maxZ < a.minZ ||
                            a.maxY < b.minY || b.maxY < a.minY)
                            continue;
                        // Count the pair only in the cell of its overlap's low corner.
                        if (CellX(std::max(a.minX, b.minX)) != x || CellZ(std::max(a.minZ, b.minZ)) != z)
                            continue;
                        partners_.push_back(active_[j]);
                    }
                }
        }
        std::sort(partners_.begin(), partners_.end());
        for (std::uint32_t p : partners_) contacts_.push_back(Key(active_[k], p));
    }
}

bool Physics::Live(std::uint32_t index) const {
    const BoxCollider* c = colliders_[index];
    return c->enabled && c->gameObject().ActiveInHierarchy();
}

void Physics::Report() {
    // Which contacts began this step: a merge of two sorted lists.
    isNew_.assign(contacts_.size(), 0);
    std::size_t p = 0;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        while (p < previous_.size() && previous_[p] < contacts_[i]) ++p;
        isNew_[i] = !(p < previous_.size() && previous_[p] == contacts_[i]);
    }
    auto deliver = [this](std::uint32_t from, std::uint32_t to, bool enter) {
        GameObject& o = colliders_[from]->gameObject();
        BoxCollider& other = *colliders_[to];
        const auto& comps = o.components();
        for (std::size_t c = 0; c < comps.size(); ++c) {
            if (!Live(from) || !Live(to)) return;
            Component* comp = comps[c].get();
            if (!comp->enabled) continue;
            if (enter)
                comp->OnTriggerEnter(other);
            else
                comp->OnTriggerStay(other);
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        const bool enter = pass == 0;
        for (std::size_t i = 0; i < contacts_.size(); ++i) {
            if (static_cast<bool>(isNew_[i]) != enter) continue;
            auto a = static_cast<std::uint32_t>(contacts_[i] >> 32);
            auto b = static_cast<std::uint32_t>(contacts_[i]);
            if (!Live(a) || !Live(b)) continue;
            deliver(a, b, enter);
            deliver(b, a, enter);
        }
    }
}

}  // namespace hexfront
