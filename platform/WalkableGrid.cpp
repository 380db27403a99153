#include "platform/WalkableGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hexfront {

namespace {
constexpr int kMaxGridSide = 4096;
}  // namespace

void WalkableGrid::Clear() {
    cols_ = rows_ = 0;
    ++layoutVersion_;
}

void WalkableGrid::LayOut(std::span<const PieceBox> surfaces) {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool any = false;
    for (const PieceBox& s : surfaces) {
        if (!s.on) continue;
        if (!any) {
            minX = s.min.x, minZ = s.min.z, maxX = s.max.x, maxZ = s.max.z;
            any = true;
        }
        minX = std::min(minX, s.min.x);
        minZ = std::min(minZ, s.min.z);
        maxX = std::max(maxX, s.max.x);
        maxZ = std::max(maxZ, s.max.z);
    }
    ++layoutVersion_;
    if (!any) {
        cols_ = rows_ = 0;
        surface_.clear();
        standable_.clear();
        walkable_.clear();
        return;
    }
    originX_ = minX - kCellSize;
    originZ_ = minZ - kCellSize;
    cols_ = std::min(kMaxGridSide, static_cast<int>((maxX - originX_) / kCellSize) + 2);
    rows_ = std::min(kMaxGridSide, static_cast<int>((maxZ - originZ_) / kCellSize) + 2);
    surface_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
    for (const PieceBox& s : surfaces) {
        if (!s.on) continue;
        int x0 = std::max(0, static_cast<int>(std::floor((s.min.x - originX_) / kCellSize)));
        int x1 = std::min(cols_ - 1, static_cast<int>(std::floor((s.max.x - originX_) / kCellSize)));
        int z0 = std::max(0, static_cast<int>(std::floor((s.min.z - originZ_) / kCellSize)));
        int z1 = std::min(rows_ - 1, static_cast<int>(std::floor((s.max.z - originZ_) / kCellSize)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                Vec2 c = CellCentre(z * cols_ + x);
                if (c.x >= s.min.x && c.x <= s.max.x && c.y >= s.min.z && c.y <= s.max.z)
                    surface_[static_cast<std::size_t>(z * cols_ + x)] = 1;
            }
    }
    KeepBodiesOnTheGround();
}

void WalkableGrid::KeepBodiesOnTheGround() {
    // A cell stands only where every cell within the agents' radius around it is ground too.
    const int reach = static_cast<int>(std::ceil(kObstacleMargin / kCellSize - 1e-4f));
    standable_.assign(surface_.size(), 0);
    for (int z = reach; z < rows_ - reach; ++z)
        for (int x = reach; x < cols_ - reach; ++x) {
            bool all = true;
            for (int dz = -reach; all && dz <= reach; ++dz)
                for (int dx = -reach; all && dx <= reach; ++dx)
                    all = surface_[static_cast<std::size_t>((z + dz) * cols_ + x + dx)] != 0;
            standable_[static_cast<std::size_t>(z * cols_ + x)] = all ? 1 : 0;
        }
}

void WalkableGrid::MarkWalkable(std::span<const PieceBox> obstacles, bool laidOut) {
    lastWalkable_.swap(walkable_);
    walkable_ = standable_;
    blockedSum_.clear();
    if (cols_ == 0) {
        ++walkableVersion_;
        return;
    }
    for (const PieceBox& ob : obstacles) {
        if (!ob.on) continue;
        float minX = ob.min.x - kObstacleMargin, maxX = ob.max.x + kObstacleMargin;
        float minZ = ob.min.z - kObstacleMargin, maxZ = ob.max.z + kObstacleMargin;
        int x0 = std::max(0, static_cast<int>(std::floor((minX - originX_) / kCellSize)));
        int x1 = std::min(cols_ - 1, static_cast<int>(std::floor((maxX - originX_) / kCellSize)));
        int z0 = std::max(0, static_cast<int>(std::floor((minZ - originZ_) / kCellSize)));
        int z1 = std::min(rows_ - 1, static_cast<int>(std::floor((maxZ - originZ_) / kCellSize)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                Vec2 c = CellCentre(z * cols_ + x);
                if (c.x > minX && c.x < maxX && c.y > minZ && c.y < maxZ)
                    walkable_[static_cast<std::size_t>(z * cols_ + x)] = 0;
            }
    }
    SumBlocked();
    if (laidOut || walkable_ != lastWalkable_) ++walkableVersion_;
}

void WalkableGrid::SumBlocked() {
    // Counts of blocked cells below and left of each corner, for RectClear.
    const std::size_t w = static_cast<std::size_t>(cols_) + 1;
    blockedSum_.assign(w * (static_cast<std::size_t>(rows_) + 1), 0);
    // The counts are kept modulo 2^16 (RectClear); on a small ground no rectangle reaches that.
    sumsWrap_ = cols_ * rows_ > kLargestSummedRect;
    for (int z = 0; z < rows_; ++z) {
        std::uint16_t row = 0;
        for (int x = 0; x < cols_; ++x) {
            row = static_cast<std::uint16_t>(row + (walkable_[static_cast<std::size_t>(z * cols_ + x)] ? 0 : 1));
            std::size_t zi = static_cast<std::size_t>(z) + 1, xi = static_cast<std::size_t>(x) + 1;
            blockedSum_[zi * w + xi] = static_cast<std::uint16_t>(blockedSum_[(zi - 1) * w + xi] + row);
        }
    }
}

bool WalkableGrid::RectClear(int x0, int z0, int x1, int z1) const {
    if (x0 < 0 || z0 < 0 || x1 >= cols_ || z1 >= rows_) return false;
    // Sums modulo 2^16 give a rectangle's count modulo 2^16: its very count, and so whether it
    // is zero, while the rectangle has fewer cells than that. A larger one is looked at in bands.
    if (sumsWrap_ && (x1 - x0 + 1) * (z1 - z0 + 1) > kLargestSummedRect) return BandsClear(x0, z0, x1, z1);
    return SumClear(x0, z0, x1, z1);
}

bool WalkableGrid::SumClear(int x0, int z0, int x1, int z1) const {
    const std::size_t w = static_cast<std::size_t>(cols_) + 1;
    auto at = [&](int x, int z) {
        return static_cast<int>(blockedSum_[static_cast<std::size_t>(z) * w + static_cast<std::size_t>(x)]);
    };
    return static_cast<std::uint16_t>(at(x1 + 1, z1 + 1) - at(x0, z1 + 1) - at(x1 + 1, z0) + at(x0, z0)) == 0;
}

bool WalkableGrid::BandsClear(int x0, int z0, int x1, int z1) const {
    const int width = std::min(x1 - x0 + 1, static_cast<int>(kLargestSummedRect));
    const int depth = std::max(1, static_cast<int>(kLargestSummedRect) / width);
    for (int x = x0; x <= x1; x += width)
        for (int z = z0; z <= z1; z += depth)
            if (!SumClear(x, z, std::min(x + width - 1, x1), std::min(z + depth - 1, z1))) return false;
    return true;
}

bool WalkableGrid::BoxClear(float lowX, float lowZ, float highX, float highZ) const {
    // Floor keeps order, so the box's corner cells are the floors of its corners; inside the grid
    // a cast cuts down exactly as floor would, and far cheaper.
    return lowX >= 0.0f && lowZ >= 0.0f && highX < static_cast<float>(cols_) && highZ < static_cast<float>(rows_) &&
           RectClear(static_cast<int>(lowX), static_cast<int>(lowZ), static_cast<int>(highX), static_cast<int>(highZ));
}

bool WalkableGrid::RunClear(const SightLine& line, int first) const {
    // The samples' cells only ever step one way along the segment, so the cells of a run of
    // samples lie in the rectangle of its first and last: a clear rectangle passes the whole run.
    const int last = std::min(first + kSightRun, line.samples);
    const float fx0 = (line.X(first) - originX_) / kCellSize, fz0 = (line.Z(first) - originZ_) / kCellSize;
    const float fx1 = (line.X(last) - originX_) / kCellSize, fz1 = (line.Z(last) - originZ_) / kCellSize;
    return BoxClear(std::min(fx0, fx1), std::min(fz0, fz1), std::max(fx0, fx1), std::max(fz0, fz1));
}

bool WalkableGrid::HintBlocked(const SightLine& line, const BlockHint& hint) const {
    if (!hint.known()) return false;
    // The sample as far along as the last line was blocked, then one either side. The full
    // walk would look at a blocked sample too: its cell lies in its run's rectangle, as the
    // samples' cells step one way (every rounding on the way keeps order), so the run is not clear.
    const int near = static_cast<int>(hint.along * static_cast<float>(line.samples) + 0.5f);
    for (int k : {near, near - 1, near + 1}) {
        if (k >= 0 && k <= line.samples && !PointWalkable(line.X(k), line.Z(k))) return true;
    }
    return false;
}

bool WalkableGrid::SegmentClear(float ax, float az, float bx, float bz, BlockHint* hint) const {
    // Open ground around the whole segment answers at once; only near obstacles is it walked.
    if (cols_ > 0 &&
        BoxClear((std::min(ax, bx) - originX_) / kCellSize, (std::min(az, bz) - originZ_) / kCellSize,
                 (std::max(ax, bx) - originX_) / kCellSize, (std::max(az, bz) - originZ_) / kCellSize))
        return true;
    const float ex = bx - ax, ez = bz - az;
    const float len = std::sqrt(ex * ex + ez * ez);
    const SightLine line{ax, az, ex, ez, static_cast<int>(len / (kCellSize * 0.5f)) + 1};
    if (hint && HintBlocked(line, *hint)) return false;
    for (int i = 0; i <= line.samples; i += kSightRun + 1) {
        if (RunClear(line, i)) continue;
        const int last = std::min(i + kSightRun, line.samples);
        for (int k = i; k <= last; ++k) {
            const float x = line.X(k), z = line.Z(k);
            if (PointWalkable(x, z)) continue;
            if (hint) *hint = BlockHint{line.T(k)};
            return false;
        }
    }
    return true;
}

int WalkableGrid::NearestWalkableCell(float x, float z, int maxRing) const {
    if (cols_ == 0) return -1;
    int cx = std::clamp(static_cast<int>(std::floor((x - originX_) / kCellSize)), 0, cols_ - 1);
    int cz = std::clamp(static_cast<int>(std::floor((z - originZ_) / kCellSize)), 0, rows_ - 1);
    for (int ring = 0; ring <= maxRing; ++ring) {
        int best = -1;
        float bestD = 0.0f;
        for (int oz = -ring; oz <= ring; ++oz)
            for (int ox = -ring; ox <= ring; ++ox) {
                if (std::max(std::abs(ox), std::abs(oz)) != ring) continue;
                int gx = cx + ox, gz = cz + oz;
                if (gx < 0 || gz < 0 || gx >= cols_ || gz >= rows_) continue;
                int cell = gz * cols_ + gx;
                if (!CellWalkable(cell)) continue;
                Vec2 c = CellCentre(cell);
                float d = (c.x - x) * (c.x - x) + (c.y - z) * (c.y - z);
                if (best < 0 || d < bestD) best = cell, bestD = d;
            }
        if (best >= 0) return best;
    }
    return -1;
}

}  // namespace hexfront
