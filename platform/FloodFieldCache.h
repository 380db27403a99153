// FloodFieldCache: distance fields spread over the walkable cells from a goal cell, kept for reuse.
//
// A crowd sent to one tile has a goal cell per soldier, and spreading a field afresh costs far
// more than keeping one: a few dozen are kept, the least recently used going first, and a field
// outlives markings of the ground that left the walkable cells as they were. A field spreads only
// as far as it was asked so far: cells nearer the goal than its level hold their final distance,
// and the spread resumes where it stopped. It goes one level of a bucket queue at a time over a
// table of the steps each cell allows (straight 10, diagonal 14, no blocked corner cut), made for
// the walkable cells a field first needs and patched around the cells a claimed tile changed.
//
// The planner may start only a few new fields a step; agents beyond wait for the next step. A
// field counts as new unless its goal is among the few asked for since the ground last changed
// or the scene last gained objects, so paths are planned on the same steps as they always were.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace hexfront {

class WalkableGrid;

class FloodFieldCache {
public:
    static constexpr std::uint32_t kFar = std::numeric_limits<std::uint32_t>::max();
    // Goals asked for lately, which cost the step's budget nothing when asked for again.
    static constexpr int kRecentGoals = 6;
    static constexpr int kStoredFields = 32;
    static constexpr int kFieldBuildsPerStep = 2;

    // Distances in tenths of a cell from the goal, kFar where the spread has not come (yet).
    class Field {
    public:
        int goalCell() const { return goalCell_; }
        // Which spread this is: a field started afresh (another goal, other cells) gets a new one.
        std::uint64_t made() const { return made_; }
        std::uint32_t Distance(int cell) const { return dist_[static_cast<std::size_t>(cell)]; }
        std::size_t CellCount() const { return dist_.size(); }

    private:
        friend class FloodFieldCache;
        static constexpr int kBuckets = 15;  // more than the dearest step, so levels never mix
        int goalCell_ = -1;
        std::uint32_t walkableVersion_ = 0;
        std::uint64_t lastUse_ = 0;
        std::uint64_t made_ = 0;
        std::uint32_t level_ = 0;   // next distance to settle
        std::size_t pending_ = 0;   // queued cells, stale ones included
        std::vector<std::uint32_t> dist_;
        std::vector<int> touched_;  // cells given a distance, so a reuse wipes only those
        // Cells queued at a distance, by the distance modulo kBuckets: the first `size` of
        // `cells` (kept longer, so a level writes its steps without a check each).
        struct Bucket {
            std::vector<int> cells;
            std::size_t size = 0;
        };
        std::array<Bucket, kBuckets> buckets_;
    };

    explicit FloodFieldCache(const WalkableGrid& grid);

    // A new step: its budget of new fields is whole again.
    void NewStep() { buildsThisStep_ = 0; }
    // The ground changed or the scene gained objects: every goal counts as new again.
    void ForgetRecentGoals() { ++groundVersion_; }

    // The field spread from the goal cell, or null when this step may start no more fields.
    Field* Find(int goalCell);
    // Spreads the field until `cell` has its final distance (or the field is done); returns it.
    std::uint32_t Reach(Field& field, int cell);
    // The next cell of the walk down the field from a cell nearer the goal than the last cell
    // reached: the lowest neighbour, the first of the eight steps on a tie; -1 at the goal.
    int StepDown(const Field& field, int cell) const;
    // Where the field is kept, 0 to kStoredFields - 1, for what callers keep beside it.
    std::size_t SlotOf(const Field& field) const { return static_cast<std::size_t>(&field - fields_.data()); }

    // The eight steps a spread or a walk down a field may take: four straight, then four diagonal.
    static constexpr int kStepX[8] = {1, -1, 0, 0, 1, -1, 1, -1};
    static constexpr int kStepZ[8] = {0, 0, 1, -1, 1, 1, -1, -1};

private:
    struct RecentGoal {
        int goalCell = -1;
        std::uint32_t groundVersion = 0;
        std::uint64_t lastUse = 0;
    };
    Field& StoredField(int goalCell);
    // Brings moves_ up to date with the walkable cells.
    void EnsureMoves();
    std::uint8_t CellMoves(int cx, int cz) const;

    const WalkableGrid& grid_;
    std::vector<RecentGoal> recent_;
    std::vector<Field> fields_;
    std::uint64_t clock_ = 0;
    std::uint32_t groundVersion_ = 1;
    int buildsThisStep_ = 0;

    // Per cell, one bit per step of the eight a spread may take from it (onto walkable ground,
    // no blocked corner cut); made for the walkable version a field first needs it.
    std::vector<std::uint8_t> moves_;
    std::uint32_t movesVersion_ = 0;
    std::uint32_t movesLayout_ = 0;        // the grid lay-out moves_ was made over
    std::vector<std::uint8_t> movesFrom_;  // the walkable cells moves_ was made from
    int stepOffset_[8] = {};
};

}  // namespace hexfront
