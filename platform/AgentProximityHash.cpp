#include "platform/AgentProximityHash.h"

#include <algorithm>

#include "platform/FloatBits.h"
#include "platform/ScratchVector.h"

namespace hexfront {

void AgentProximityHash::Reserve(std::size_t n) {
    for (auto* v : {&items_, &cellOf_, &at_}) v->reserve(n);
    // The radii are only kept by place when they differ, which a battle of soldiers never sees.
    for (auto* v : {&sortedX_, &sortedZ_}) v->reserve(n + kSortedPadding);
}

void AgentProximityHash::ShrinkToFit() {
    for (auto* v : {&items_, &cellOf_, &at_}) v->clear();
    for (auto* v : {&sortedX_, &sortedZ_, &sortedRadius_}) v->clear();
    ShrinkAll(items_, cellOf_, at_, sortedX_, sortedZ_, sortedRadius_);
}

void AgentProximityHash::Build(std::span<const float> px, std::span<const float> pz, std::span<const float> radius,
                               float originX, float originZ, float width, float depth) {
    const std::size_t n = px.size();
    float maxRadius = 0.125f;
    radiiAlike_ = true;
    for (float r : radius) {
        maxRadius = std::max(maxRadius, r);
        radiiAlike_ &= BitsOf(r) == BitsOf(radius[0]);
    }
    cell_ = maxRadius * 2.0f;
    const int cols = std::max(1, static_cast<int>(width / cell_) + 1);
    const int rows = std::max(1, static_cast<int>(depth / cell_) + 1);

    // Counting sort of the agents into cells; cells outside the box around them hold nobody.
    // Until the box is known, an agent's column waits in cellOf_ and its row in at_.
    cellOf_.resize(n);
    at_.resize(n);
    int minX = cols, minZ = rows, maxX = 0, maxZ = 0;
    for (std::size_t k = 0; k < n; ++k) {
        int cx = std::clamp(static_cast<int>((px[k] - originX) / cell_), 0, cols - 1);
        int cz = std::clamp(static_cast<int>((pz[k] - originZ) / cell_), 0, rows - 1);
        cellOf_[k] = cx;
        at_[k] = cz;
        minX = std::min(minX, cx);
        minZ = std::min(minZ, cz);
        maxX = std::max(maxX, cx);
        maxZ = std::max(maxZ, cz);
    }
    if (n == 0) minX = maxX = minZ = maxZ = 0;
    boxCols_ = maxX - minX + 3;
    boxRows_ = maxZ - minZ + 2;
    const std::size_t cells = static_cast<std::size_t>(boxCols_) * static_cast<std::size_t>(boxRows_);
    // Counted one entry ahead, so that placing the agents leaves start_[c] at cell c's first.
    AssignGrowing(start_, cells + 2, 0);
    items_.resize(n);
    sortedX_.resize(n + kSortedPadding);
    sortedZ_.resize(n + kSortedPadding);
    if (!radiiAlike_) {
        ReserveAhead(sortedRadius_, n + kSortedPadding);
        sortedRadius_.resize(n + kSortedPadding);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const int cell = (at_[k] - minZ) * boxCols_ + (cellOf_[k] - minX + 1);
        cellOf_[k] = cell;
        ++start_[static_cast<std::size_t>(cell) + 2];
    }
    int most = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        most = std::max(most, start_[c + 2]);
        start_[c + 2] += start_[c + 1];
    }
    mostInCell_ = static_cast<std::size_t>(most);
    for (std::size_t k = 0; k < n; ++k) {
        int& at = start_[static_cast<std::size_t>(cellOf_[k]) + 1];
        at_[k] = at;
        const std::size_t place = static_cast<std::size_t>(at++);
        items_[place] = static_cast<int>(k);
        sortedX_[place] = px[k];
        sortedZ_[place] = pz[k];
        if (!radiiAlike_) sortedRadius_[place] = radius[k];
    }
}

}  // namespace hexfront
