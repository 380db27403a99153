// WalkableGrid: the ground navigation walks on, as small square cells, with sight lines over it.
//
// The cells cover the union of the walkable surfaces that are on, with a cell to spare at each
// side. A cell lies on the ground while its centre lies on a surface, and is walkable while it
// lies the agents' radius inside the ground's edge (so a body never reaches past the ground,
// however hard a crowd is pushed out; surfaces that meet count as one ground, so no seam opens
// between them) and outside every enabled obstacle, grown by the agents' radius so that an
// agent's centre never comes close enough for its body to enter one. A summed-area table of the blocked cells
// tells at once whether a rectangle of cells is clear, so a sight line over open ground costs one
// look; near obstacles it is walked every half cell, a run of samples at a time.
//
// Cell lookups use only casts, sums and products (no transcendental functions), so the same
// ground gives the same cells and the same answers on every build.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

// A surface's or an obstacle's world box as last seen, and whether it counted then.
struct PieceBox {
    bool on = false;
    Vec3 min{}, max{};
};

// How far along a sight line it was last found blocked. Asked again with ends a little moved,
// the samples that far along are looked at first: one blocked sample settles the answer,
// whatever order they are looked at in.
struct BlockHint {
    float along = -1.0f;  // negative while nothing is known
    bool known() const { return along >= 0.0f; }
};

class WalkableGrid {
public:
    static constexpr float kCellSize = 0.25f;
    // Obstacles are grown by this much: the soldiers' radius.
    static constexpr float kObstacleMargin = 0.25f;

    // Lays the cells out afresh over the surfaces that are on; with none there are no cells.
    void LayOut(std::span<const PieceBox> surfaces);
    // Works out which cells of the ground are walkable with these obstacles (those that are on).
    void MarkWalkable(std::span<const PieceBox> obstacles, bool laidOut);
    // Drops the cells until the next lay-out.
    void Clear();

    bool Empty() const { return cols_ == 0; }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    float originX() const { return originX_; }
    float originZ() const { return originZ_; }
    // Walkable flags by cell, row after row.
    const std::vector<std::uint8_t>& walkable() const { return walkable_; }
    // Bumped only when the walkable cells really change: anything worked out over the same cells
    // stays true across markings that changed nothing.
    std::uint32_t walkableVersion() const { return walkableVersion_; }
    // Bumped by every lay-out: a table over the old cells can no longer be patched, only remade.
    std::uint32_t layoutVersion() const { return layoutVersion_; }

    // The cell under a point, or -1 off the grid.
    int CellOf(float x, float z) const {
        if (cols_ == 0) return -1;
        // Inside the grid a cast cuts down exactly as floor would, and far cheaper.
        const float fx = (x - originX_) / kCellSize;
        const float fz = (z - originZ_) / kCellSize;
        if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(cols_) && fz < static_cast<float>(rows_)))
            return -1;
        return static_cast<int>(fz) * cols_ + static_cast<int>(fx);
    }
    Vec2 CellCentre(int cell) const {
        int x = cell % cols_, z = cell / cols_;
        return {originX_ + (static_cast<float>(x) + 0.5f) * kCellSize,
                originZ_ + (static_cast<float>(z) + 0.5f) * kCellSize};
    }
    bool CellWalkable(int cell) const { return cell >= 0 && walkable_[static_cast<std::size_t>(cell)] != 0; }
    bool PointWalkable(float x, float z) const { return CellWalkable(CellOf(x, z)); }
    bool PointOnSurface(float x, float z) const {
        const int cell = CellOf(x, z);
        return cell >= 0 && surface_[static_cast<std::size_t>(cell)] != 0;
    }
    // The walkable cell nearest the point within this many rings of cells around it, or -1.
    int NearestWalkableCell(float x, float z, int maxRing) const;

    // True when a straight walk from a to b crosses only walkable cells. With a hint, the samples
    // about as far along as the line was last blocked are looked at first, and a blocked line
    // leaves the hint how far along it was blocked.
    bool SegmentClear(float ax, float az, float bx, float bz, BlockHint* hint = nullptr) const;

    // Moves (x, z) to (nx, nz) when that is walkable, else slides along whichever axis is, else
    // stays. An agent caught inside a newly enabled obstacle may walk out any way it likes.
    void MoveClamped(float& x, float& z, float nx, float nz) const {
        if (PointWalkable(nx, nz) || !PointWalkable(x, z)) {
            x = nx;
            z = nz;
        } else if (PointWalkable(nx, z)) {
            x = nx;
        } else if (PointWalkable(x, nz)) {
            z = nz;
        }
    }

private:
    // Samples of a straight walk, every half cell from a (t = 0) to a + e (t = 1) inclusive.
    struct SightLine {
        float ax, az, ex, ez;
        int samples;
        float T(int k) const { return static_cast<float>(k) / static_cast<float>(samples); }
        float X(int k) const { return ax + ex * T(k); }
        float Z(int k) const { return az + ez * T(k); }
    };
    static constexpr int kSightRun = 8;  // samples after a run's first that it passes at once
    // True when the run of samples from `first` on lies in a clear rectangle of cells.
    bool RunClear(const SightLine& line, int first) const;
    // True when a sample about as far along as the hint says is one the walk would find blocked.
    bool HintBlocked(const SightLine& line, const BlockHint& hint) const;
    // True when every cell of the inclusive rectangle is walkable.
    bool RectClear(int x0, int z0, int x1, int z1) const;
    // The same inside the grid from the summed table, for up to kLargestSummedRect cells; and
    // for a larger rectangle, band by band.
    bool SumClear(int x0, int z0, int x1, int z1) const;
    bool BandsClear(int x0, int z0, int x1, int z1) const;
    // The same for the cells a box in grid units (cell widths from the origin) touches.
    bool BoxClear(float lowX, float lowZ, float highX, float highZ) const;
    void KeepBodiesOnTheGround();
    void SumBlocked();

    float originX_ = 0.0f, originZ_ = 0.0f;
    int cols_ = 0, rows_ = 0;
    std::vector<std::uint8_t> surface_;    // cells whose centre lies on a surface
    std::vector<std::uint8_t> standable_;  // ground cells a body fits on: the agents' radius in
    std::vector<std::uint8_t> walkable_;
    // Summed-area table of unwalkable cells, modulo 2^16: exact for rectangles of up to this many.
    // (The grid's sides are at most 4,096 cells, so a rectangle's count of cells fits an int.)
    static constexpr int kLargestSummedRect = 65535;
    std::vector<std::uint16_t> blockedSum_;
    bool sumsWrap_ = false;  // the grid has more cells than that
    std::vector<std::uint8_t> lastWalkable_;  // scratch: walkable_ before a marking
    std::uint32_t walkableVersion_ = 1;
    std::uint32_t layoutVersion_ = 1;
};

}  // namespace hexfront
