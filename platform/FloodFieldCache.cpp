#include "platform/FloodFieldCache.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "platform/WalkableGrid.h"

namespace hexfront {

namespace {
// The first four of the eight steps are straight, the last four diagonal.
constexpr std::uint32_t kStraightCost = 10, kDiagonalCost = 14;
}  // namespace

FloodFieldCache::FloodFieldCache(const WalkableGrid& grid) : grid_(grid) {
    recent_.resize(kRecentGoals);
    fields_.resize(kStoredFields);
}

FloodFieldCache::Field* FloodFieldCache::Find(int goalCell) {
    RecentGoal* lru = &recent_[0];
    for (RecentGoal& r : recent_) {
        if (r.goalCell == goalCell && r.groundVersion == groundVersion_) {
            r.lastUse = ++clock_;
            return &StoredField(goalCell);
        }
        if (r.lastUse < lru->lastUse) lru = &r;
    }
    if (buildsThisStep_ >= kFieldBuildsPerStep) return nullptr;
    ++buildsThisStep_;
    lru->goalCell = goalCell;
    lru->groundVersion = groundVersion_;
    lru->lastUse = ++clock_;
    return &StoredField(goalCell);
}

FloodFieldCache::Field& FloodFieldCache::StoredField(int goalCell) {
    const std::uint32_t walkableVersion = grid_.walkableVersion();
    Field* lru = &fields_[0];
    for (Field& f : fields_) {
        if (f.goalCell_ == goalCell && f.walkableVersion_ == walkableVersion) {
            f.lastUse_ = ++clock_;
            return f;
        }
        // Fields of other walkable cells go first, the least recently used of them.
        if (f.walkableVersion_ != walkableVersion) {
            if (lru->walkableVersion_ == walkableVersion || f.lastUse_ < lru->lastUse_) lru = &f;
        } else if (lru->walkableVersion_ == walkableVersion && f.lastUse_ < lru->lastUse_) {
            lru = &f;
        }
    }
    Field& field = *lru;
    field.goalCell_ = goalCell;
    field.walkableVersion_ = walkableVersion;
    field.lastUse_ = ++clock_;
    field.made_ = clock_;
    // Only the cells the last spread reached need wiping.
    const std::size_t cells = grid_.walkable().size();
    if (field.dist_.size() != cells) {
        field.dist_.assign(cells, kFar);
    } else {
        for (int cell : field.touched_) field.dist_[static_cast<std::size_t>(cell)] = kFar;
    }
    field.touched_.clear();
    for (auto& b : field.buckets_) b.size = 0;
    field.dist_[static_cast<std::size_t>(goalCell)] = 0;
    field.touched_.push_back(goalCell);
    Field::Bucket& first = field.buckets_[0];
    if (first.cells.empty()) first.cells.resize(1);
    first.cells[0] = goalCell;
    first.size = 1;
    field.pending_ = 1;
    field.level_ = 0;
    return field;
}

void FloodFieldCache::EnsureMoves() {
    const std::vector<std::uint8_t>& walkable = grid_.walkable();
    if (movesVersion_ == grid_.walkableVersion() && moves_.size() == walkable.size()) return;
    movesVersion_ = grid_.walkableVersion();
    const int cols = grid_.cols(), rows = grid_.rows();
    if (movesLayout_ == grid_.layoutVersion() && movesFrom_.size() == walkable.size()) {
        // A claimed tile changes a few cells: only the moves into or past them change.
        for (int cz = 0; cz < rows; ++cz)
            for (int cx = 0; cx < cols; ++cx) {
                const std::size_t cell = static_cast<std::size_t>(cz * cols + cx);
                if (movesFrom_[cell] == walkable[cell]) continue;
                for (int z = std::max(0, cz - 1); z <= std::min(rows - 1, cz + 1); ++z)
                    for (int x = std::max(0, cx - 1); x <= std::min(cols - 1, cx + 1); ++x)
                        moves_[static_cast<std::size_t>(z * cols + x)] = CellMoves(x, z);
            }
    } else {
        moves_.assign(walkable.size(), 0);
        for (int s = 0; s < 8; ++s) stepOffset_[s] = kStepZ[s] * cols + kStepX[s];
        for (int cz = 0; cz < rows; ++cz)
            for (int cx = 0; cx < cols; ++cx) moves_[static_cast<std::size_t>(cz * cols + cx)] = CellMoves(cx, cz);
    }
    movesFrom_ = walkable;
    movesLayout_ = grid_.layoutVersion();
}

std::uint8_t FloodFieldCache::CellMoves(int cx, int cz) const {
    const int cols = grid_.cols(), rows = grid_.rows();
    unsigned moves = 0;
    for (int s = 0; s < 8; ++s) {
        int nx = cx + kStepX[s], nz = cz + kStepZ[s];
        if (nx < 0 || nz < 0 || nx >= cols || nz >= rows) continue;
        if (!grid_.CellWalkable(nz * cols + nx)) continue;
        // No cutting a blocked corner diagonally.
        if (s >= 4 && (!grid_.CellWalkable(cz * cols + nx) || !grid_.CellWalkable(nz * cols + cx))) continue;
        moves |= 1u << s;
    }
    return static_cast<std::uint8_t>(moves);
}

std::uint32_t FloodFieldCache::Reach(Field& field, int target) {
    EnsureMoves();
    std::uint32_t* dist = field.dist_.data();
    const std::uint8_t* moves = moves_.data();
    const std::size_t t = static_cast<std::size_t>(target);
    std::size_t pending = field.pending_;
    // Copied here: for all the compiler knows, the distances written below could be the table.
    int offset[8];
    std::copy(std::begin(stepOffset_), std::end(stepOffset_), offset);
    // Whole levels at a time: once level d is done, every cell at d or nearer is final.
    while (pending > 0 && (dist[t] == kFar || dist[t] >= field.level_)) {
        // Every step costs an even amount, so only even levels ever hold cells.
        const std::uint32_t d = field.level_;
        field.level_ += 2;
        Field::Bucket& bucket = field.buckets_[d % Field::kBuckets];
        if (bucket.size == 0) continue;
        pending -= bucket.size;
        // A level's straight steps all land in one bucket and its diagonal ones in another, with
        // room made first for four of each a cell.
        Field::Bucket& straight = field.buckets_[(d + kStraightCost) % Field::kBuckets];
        Field::Bucket& diagonal = field.buckets_[(d + kDiagonalCost) % Field::kBuckets];
        for (Field::Bucket* b : {&straight, &diagonal})
            if (b->cells.size() < b->size + 4 * bucket.size) b->cells.resize(2 * (b->size + 4 * bucket.size));
        int* toStraight = straight.cells.data() + straight.size;
        int* toDiagonal = diagonal.cells.data() + diagonal.size;
        const std::uint32_t straightD = d + kStraightCost, diagonalD = d + kDiagonalCost;
        const int* cells = bucket.cells.data();
        for (std::size_t k = 0; k < bucket.size; ++k) {
            const int cell = cells[k];
            if (dist[static_cast<std::size_t>(cell)] != d) continue;  // a stale entry
            // The allowed steps, lowest first, as the table's bits: four straight, four diagonal.
            const unsigned m = moves[static_cast<std::size_t>(cell)];
            auto step = [&](int s, std::uint32_t nd, int*& into) {
                if (!(m & (1u << s))) return;
                const int next = cell + offset[s];
                std::uint32_t& at = dist[static_cast<std::size_t>(next)];
                if (nd >= at) return;
                if (at == kFar) field.touched_.push_back(next);
                at = nd;
                *into++ = next;
            };
            step(0, straightD, toStraight);
            step(1, straightD, toStraight);
            step(2, straightD, toStraight);
            step(3, straightD, toStraight);
            step(4, diagonalD, toDiagonal);
            step(5, diagonalD, toDiagonal);
            step(6, diagonalD, toDiagonal);
            step(7, diagonalD, toDiagonal);
        }
        const std::size_t queuedStraight = static_cast<std::size_t>(toStraight - straight.cells.data());
        const std::size_t queuedDiagonal = static_cast<std::size_t>(toDiagonal - diagonal.cells.data());
        pending += (queuedStraight - straight.size) + (queuedDiagonal - diagonal.size);
        straight.size = queuedStraight;
        diagonal.size = queuedDiagonal;
        bucket.size = 0;
    }
    field.pending_ = pending;
    return dist[t];
}

int FloodFieldCache::StepDown(const Field& field, int cell) const {
    // The steps table is the one Reach made for these cells: a step it allows is one the walk may
    // take (on the grid, onto walkable ground, no blocked corner cut), and the cells nearer the
    // goal than the last reached hold their final distance, however far the spread has gone since.
    const std::uint32_t* dist = field.dist_.data();
    const unsigned m = moves_[static_cast<std::size_t>(cell)];
    int best = -1;
    std::uint32_t bestD = dist[static_cast<std::size_t>(cell)];
    // Each of the eight steps in turn (the compiler unrolls them), lowest first.
    for (int s = 0; s < 8; ++s) {
        if (!(m & (1u << s))) continue;
        const int next = cell + stepOffset_[s];
        const std::uint32_t nd = dist[static_cast<std::size_t>(next)];
        if (nd < bestD) best = next, bestD = nd;
    }
    return best;
}

}  // namespace hexfront
