// UniformGrid: the plain contact search the engine's is measured against.
//
// Boxes go into square cells of the ground plane by their low corner, a cell a little wider than
// the widest box, so two boxes that overlap have low corners in the same or in neighbouring cells.
// A counting sort files them by cell, one list per layer in each cell, and each box looks in the
// nine cells around its own, only at the lists of the later layers it meets (so a crowd never
// scans its own side, and each pair is met once). The pairs come out sorted as the engine keeps
// them. Nothing is kept from one search to the next but the arrays' room.
#pragma once

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/PhysicsLayers.h"

namespace hexfront::bench {

struct RefBox {
    float minX, minY, minZ, maxX, maxY, maxZ;
    int layer;
};

class UniformGrid {
public:
    // Every pair of boxes whose layers meet and whose boxes overlap, as (lower, higher) indexes.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& Find(const std::vector<RefBox>& boxes) {
        pairs_.clear();
        if (boxes.empty()) return pairs_;
        float minX = boxes[0].minX, minZ = boxes[0].minZ, maxX = minX, maxZ = minZ, widest = 0.0f;
        // The layers present, each a list in every cell.
        int slotOf[PhysicsLayers::kCount];
        std::fill(std::begin(slotOf), std::end(slotOf), -1);
        int slots = 0;
        for (const RefBox& b : boxes) {
            if (slotOf[b.layer] < 0) slotOf[b.layer] = slots++;
            minX = std::min(minX, b.minX);
            minZ = std::min(minZ, b.minZ);
            maxX = std::max(maxX, b.minX);
            maxZ = std::max(maxZ, b.minZ);
            widest = std::max({widest, b.maxX - b.minX, b.maxZ - b.minZ});
        }
        // A little wider than the widest box, so rounding never puts overlapping boxes two apart.
        const float cell = std::max(widest * 1.001f, 1e-3f);
        const int cols = static_cast<int>((maxX - minX) / cell) + 1;
        const int rows = static_cast<int>((maxZ - minZ) / cell) + 1;
        const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
        auto list = [&](int layer, std::size_t c) { return static_cast<std::size_t>(slotOf[layer]) * cells + c; };
        cellOf_.resize(boxes.size());
        start_.assign(cells * static_cast<std::size_t>(slots) + 1, 0);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int cx = std::min(cols - 1, static_cast<int>((boxes[i].minX - minX) / cell));
            const int cz = std::min(rows - 1, static_cast<int>((boxes[i].minZ - minZ) / cell));
            cellOf_[i] = cz * cols + cx;
            ++start_[list(boxes[i].layer, static_cast<std::size_t>(cellOf_[i])) + 1];
        }
        for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        items_.resize(boxes.size());
        cursor_.assign(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const std::size_t l = list(boxes[i].layer, static_cast<std::size_t>(cellOf_[i]));
            items_[static_cast<std::size_t>(cursor_[l]++)] = static_cast<std::uint32_t>(i);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const RefBox& a = boxes[i];
            const int cx = cellOf_[i] % cols, cz = cellOf_[i] / cols;
            for (int other = a.layer + 1; other < PhysicsLayers::kCount; ++other) {
                if (slotOf[other] < 0 || !PhysicsLayers::Meet(a.layer, other)) continue;
                for (int z = std::max(0, cz - 1); z <= std::min(rows - 1, cz + 1); ++z)
                    for (int x = std::max(0, cx - 1); x <= std::min(cols - 1, cx + 1); ++x) {
                        const std::size_t l = list(other, static_cast<std::size_t>(z * cols + x));
                        for (int k = start_[l]; k < start_[l + 1]; ++k) {
                            const std::uint32_t j = items_[static_cast<std::size_t>(k)];
                            const RefBox& b = boxes[j];
                            if (a.maxX < b.minX || b.maxX < a.minX || a.maxZ < b.minZ || b.maxZ < a.minZ ||
                                a.maxY < b.minY || b.maxY < a.minY)
                                continue;
                            pairs_.emplace_back(std::min(static_cast<std::uint32_t>(i), j),
                                                std::max(static_cast<std::uint32_t>(i), j));
                        }
                    }
            }
        }
        std::sort(pairs_.begin(), pairs_.end());
        return pairs_;
    }

private:
    std::vector<int> cellOf_, start_, cursor_;
    std::vector<std::uint32_t> items_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
};

}  // namespace hexfront::bench
