#include "platform/AgentProximityHash.h"

#include <algorithm>

#include "platform/ScratchVector.h"

namespace hexfront {

void AgentProximityHash::Reserve(std::size_t n) {
    for (auto* v : {&items_, &cellOf_, &x_, &z_, &at_}) v->reserve(n);
    for (auto* v : {&sortedX_, &sortedZ_, &sortedRadius_}) v->reserve(n + kSortedPadding);
}

void AgentProximityHash::ShrinkToFit() {
    for (auto* v : {&items_, &cellOf_, &x_, &z_, &at_}) v->clear();
    for (auto* v : {&sortedX_, &sortedZ_, &sortedRadius_}) v->clear();
    ShrinkAll(items_, cellOf_, x_, z_, at_, sortedX_, sortedZ_, sortedRadius_);
}

void AgentProximityHash::Build(std::span<const float> px, std::span<const float> pz, std::span<const float> radius,
                               float originX, float originZ, float width, float depth) {
    const std::size_t n = px.size();
    float maxRadius = 0.125f;
    for (float r : radius) maxRadius = std::max(maxRadius, r);
    cell_ = maxRadius * 2.0f;
    const int cols = std::max(1, static_cast<int>(width / cell_) + 1);
    const int rows = std::max(1, static_cast<int>(depth / cell_) + 1);

    // Counting sort of the agents into cells; cells outside the box around them hold nobody.
    x_.resize(n);
    z_.resize(n);
    int minX = cols, minZ = rows, maxX = 0, maxZ = 0;
    for (std::size_t k = 0; k < n; ++k) {
        int cx = std::clamp(static_cast<int>((px[k] - originX) / cell_), 0, cols - 1);
        int cz = std::clamp(static_cast<int>((pz[k] - originZ) / cell_), 0, rows - 1);
        x_[k] = cx;
        z_[k] = cz;
        minX = std::min(minX, cx);
        minZ = std::min(minZ, cz);
        maxX = std::max(maxX, cx);
        maxZ = std::max(maxZ, cz);
    }
    boxCols_ = maxX - minX + 1;
    boxRows_ = maxZ - minZ + 1;
    const std::size_t cells = static_cast<std::size_t>(boxCols_) * static_cast<std::size_t>(boxRows_);
    AssignGrowing(start_, cells + 1, 0);
    cellOf_.resize(n);
    items_.resize(n);
    at_.resize(n);
    sortedX_.resize(n + kSortedPadding);
    sortedZ_.resize(n + kSortedPadding);
    sortedRadius_.resize(n + kSortedPadding);
    for (std::size_t k = 0; k < n; ++k) {
        x_[k] -= minX;
        z_[k] -= minZ;
        int cell = z_[k] * boxCols_ + x_[k];
        cellOf_[k] = cell;
        ++start_[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    AssignGrowing(cursor_, start_.begin(), start_.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        int& at = cursor_[static_cast<std::size_t>(cellOf_[k])];
        at_[k] = at;
        const std::size_t place = static_cast<std::size_t>(at++);
        items_[place] = static_cast<int>(k);
        sortedX_[place] = px[k];
        sortedZ_[place] = pz[k];
        sortedRadius_[place] = radius[k];
    }
}

}  // namespace hexfront
