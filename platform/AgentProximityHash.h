// AgentProximityHash: the agents of a step sorted into square cells of the ground, so each finds
// the few it may touch without looking at every other.
//
// Cells are twice the largest radius wide, so two touching agents stand in the same or in
// neighbouring cells. A counting sort lists each cell's agents in step order, over the box of
// cells around the agents only (a few agents on a long ground do not pay for all of it), and
// neighbouring cells of a row list their agents one after another. Each pair is met once: from
// the agent of the two that comes first in the cell lists, in its own cell's rest and the next
// cell, then the three cells of the next row below it, which are two runs of the sorted agents.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace hexfront {

class AgentProximityHash {
public:
    // Places in items() from, to (exclusive); agent k's later neighbours lie in two such runs.
    using Run = std::array<int, 2>;

    // Sorts the agents at (px, pz) into cells over the ground [originX, originX + width] by
    // [originZ, originZ + depth]; agents beyond it go into its edge cells.
    void Build(std::span<const float> px, std::span<const float> pz, std::span<const float> radius,
               float originX, float originZ, float width, float depth);

    // Room for n agents, so building for up to n allocates nothing for them; and room given back.
    void Reserve(std::size_t n);
    void ShrinkToFit();

    // The agents sorted by cell; each cell's agents in step order.
    const int* items() const { return items_.data(); }
    // Where items()[i] stands and its radius, at place i; past the last agent there are
    // kSortedPadding more places (not agents), so a search may read four at a time.
    static constexpr std::size_t kSortedPadding = 3;
    const float* sortedX() const { return sortedX_.data(); }
    const float* sortedZ() const { return sortedZ_.data(); }
    const float* sortedRadius() const { return sortedRadius_.data(); }  // unless RadiiAlike()

    // The two runs of items() that hold every agent that may touch agent k and was not met from
    // an earlier one.
    std::array<Run, 2> LaterNeighbours(std::size_t k) const {
        const int* start = start_.data();
        const std::size_t own = static_cast<std::size_t>(cellOf_[k]);
        const std::size_t cols = static_cast<std::size_t>(boxCols_);
        return {{{at_[k] + 1, start[own + 2]}, {start[own + cols - 1], start[own + cols + 2]}}};
    }

    // The most agents in one cell: agent k's later neighbours are at most five cells' worth.
    std::size_t MostInCell() const { return mostInCell_; }

    // Every agent of the last build has the radius of the first, to the bit: then sortedRadius()
    // is not filled, as each place's radius is that one.
    bool RadiiAlike() const { return radiiAlike_; }

private:
    float cell_ = 0.5f;
    // The box of cells around the agents, with an empty column either side and an empty row
    // below: every agent's neighbouring cells are in it, and the runs need no edge tests.
    int boxCols_ = 0, boxRows_ = 0;
    bool radiiAlike_ = true;
    std::size_t mostInCell_ = 0;
    std::vector<int> start_;  // by cell of the box: the place of its first agent (and one past the last)
    std::vector<int> items_;
    std::vector<int> cellOf_;  // each agent's cell within the box
    std::vector<int> at_;      // each agent's place in items_
    std::vector<float> sortedX_, sortedZ_, sortedRadius_;  // by place in items_
};

}  // namespace hexfront
