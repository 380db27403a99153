// Navigation: the engine system that walks every NavMeshAgent over the walkable ground.
//
// The ground is a grid of small square cells over the union of the NavMeshSurface boxes; a cell
// is walkable while its centre lies on a surface and outside every enabled NavMeshObstacle, grown
// by the agents' radius so that an agent's centre never comes close enough for its body to enter
// one. Obstacles are polled every step (tiles switch theirs off when claimed); the engine tells
// of new surfaces, obstacles and agents, and they are taken in when the scene gains objects.
//
// A path is a straight line when the way is clear; otherwise it follows a distance field spread
// from the destination cell (one field serves a whole crowd sent to one tile, and a few are kept),
// smoothed into a few corner waypoints by line-of-sight. Each step, agents move towards their next
// waypoint, then overlapping agents are pushed apart through a uniform hash of their positions;
// every move is clamped to walkable cells. An agent that touches one already standing at the same
// destination stops there too, so a crowd settles as a packed group around the point.
//
// Everything runs in a fixed order over arrays of positions (gathered from the objects, written
// back after the step) with only sqrt, so the same game gives the same positions on every build.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/HolderWatch.h"
#include "platform/Vec3.h"

namespace hexfront {

class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class Navigation : public EngineSystem {
public:
    static constexpr float kCellSize = 0.25f;
    // Obstacles are grown by this much: the soldiers' radius.
    static constexpr float kObstacleMargin = 0.25f;
    static constexpr int kMaxWaypoints = 16;
    static constexpr int kFlowFields = 6;
    // Distance fields kept for reuse behind the planner's few: a crowd sent to one tile has a
    // goal cell per soldier, and building one afresh costs far more than keeping it.
    static constexpr int kStoredFloods = 32;
    // Distance fields built per step at most; agents beyond wait for the next step.
    static constexpr int kFieldBuildsPerStep = 2;
    // Within this distance of its destination, touching a settled agent of the same destination
    // settles an agent too.
    static constexpr float kSettleRange = 6.0f;
    static constexpr float kSettleBase = 0.5f;
    static constexpr float kSettleSpread = 0.6f;  // times the square root of the group's size
    static constexpr float kArriveDistance = 0.05f;
    static constexpr float kCornerReach = 0.5f;

    explicit Navigation(Engine& engine);
    int FixedOrder() const override { return 0; }
    void FixedStep(float dt) override;
    void OnComponentAdded(Component& component) override;

    // Ground queries (the grid is brought up to date first).
    bool IsWalkable(const Vec3& world);
    bool IsOnSurface(const Vec3& world);
    // True when a straight walk from a to b crosses only walkable cells.
    bool LineOfSight(const Vec3& a, const Vec3& b);

    // Agents announce themselves when first switched on; they are kept in that order.
    void Track(NavMeshAgent* agent);
    std::size_t TrackedAgents() const { return agents_.size(); }

private:
    // How far along a sight line it was last found blocked. Asked again with ends a little
    // moved, the samples that far along are looked at first: one blocked sample settles the
    // answer, whatever order they are looked at in.
    struct BlockHint {
        bool known = false;
        float along = 0.0f;
    };
    // What the planner keeps of each tracked agent; the waypoints live apart (waypoints_), so a
    // pass over every agent reads a few bytes each.
    struct Slot {
        std::uint32_t plannedVersion = 0;
        int goalCell = -1;
        int waypointCount = 0;
        int waypointIndex = 0;
        bool planned = false;
        bool settled = false;
        bool replan = false;
    };
    struct SightHints {
        BlockHint towardGoal;    // the straight way to the destination
        BlockHint towardBeyond;  // the way past the next corner
    };
    using Waypoints = std::array<Vec2, kMaxWaypoints>;
    struct Watched {
        const void* component = nullptr;  // NavMeshSurface or NavMeshObstacle; not owned
        bool on = false;
        Vec3 min{}, max{};
    };
    // The planner's budget counts builds against these few entries; the distances themselves
    // live in a Flood, which may outlive its entry.
    struct FlowField {
        int goalCell = -1;
        std::uint32_t groundVersion = 0;
        std::uint64_t lastUse = 0;
    };
    // A distance field spread from a goal cell only as far as asked so far: cells nearer the
    // goal than `level` hold their final distance, and the spread resumes where it stopped.
    struct Flood {
        int goalCell = -1;
        std::uint32_t walkableVersion = 0;
        std::uint64_t lastUse = 0;
        std::uint32_t level = 0;   // next distance to settle
        std::size_t pending = 0;   // queued cells, stale ones included
        std::vector<std::uint32_t> dist;
        std::vector<int> touched;  // cells given a distance, so a reuse wipes only those
        std::array<std::vector<int>, 15> buckets;
    };

    // A piece's world box and what it was worked out from: while neither the piece nor any
    // holder above it moved, the box is bit for bit what it was.
    struct BoxMemo {
        bool valid = false;
        const GameObject* parent = nullptr;
        std::uint64_t holderVersion = 0;
        Vec3 position{}, scale{}, center{}, size{};
        Quat rotation{};
        Vec3 min{}, max{};
    };

    // Stages of a step.
    void SyncComponents();
    void SyncGround();
    void GatherAgents();
    void PlanPaths();
    void Steer(float dt);
    void Separate();
    void HashAgents();
    void PushApart();
    void CountGoals();
    float SettleRange(int goalCell) const;
    void WriteBack(float dt);

    // Ground.
    void PieceBox(BoxMemo& memo, const GameObject& o, const Vec3& center, const Vec3& size, Vec3& min,
                  Vec3& max);
    void RebuildGrid();
    void RebuildWalkable(bool gridRebuilt);
    void EnsureGround();
    int CellOf(float x, float z) const;
    void MoveClamped(std::size_t k, float nx, float nz);
    bool CellWalkable(int cell) const { return cell >= 0 && walkable_[cell] != 0; }
    bool PointWalkable(float x, float z) const { return CellWalkable(CellOf(x, z)); }
    // Samples of a straight walk, every half cell from a (t = 0) to a + e (t = 1) inclusive.
    struct SightLine {
        float ax, az, ex, ez;
        int samples;
        float T(int k) const { return static_cast<float>(k) / static_cast<float>(samples); }
        float X(int k) const { return ax + ex * T(k); }
        float Z(int k) const { return az + ez * T(k); }
    };
    static constexpr int kSightRun = 8;  // samples after a run's first that it passes at once
    bool SegmentClear(float ax, float az, float bx, float bz, BlockHint* hint = nullptr) const;
    // True when the run of samples from `first` on lies in a clear rectangle of cells.
    bool RunClear(const SightLine& line, int first) const;
    // True when a sample about as far along as the hint says is one the walk would find blocked.
    bool HintBlocked(const SightLine& line, const BlockHint& hint) const;
    // True when every cell of the inclusive rectangle is walkable.
    bool RectClear(int x0, int z0, int x1, int z1) const;
    // The same for the cells a box in grid units (cell widths from the origin) touches.
    bool BoxClear(float lowX, float lowZ, float highX, float highZ) const;
    int NearestWalkableCell(float x, float z, int maxRing) const;
    Vec2 CellCentre(int cell) const;

    // Paths.
    bool Plan(std::size_t k, float x, float z, int& fieldBuilds);
    Flood* Field(int goalCell, int& fieldBuilds);
    Flood& StoredFlood(int goalCell);
    // Spreads the flood until `cell` has its final distance (or the flood is done); returns it.
    std::uint32_t Reach(Flood& flood, int cell);
    // Brings moves_ up to date with the walkable cells.
    void EnsureMoves();
    std::uint8_t CellMoves(int cx, int cz) const;
    void StringPull(Slot& slot, Waypoints& waypoints, float x, float z, const std::vector<int>& cells,
                    Vec2 goal);

    // The pieces are taken in when the scene's object count changes, as one look over every
    // object would have met them: by object, then by place on the object. Until then the new
    // ones wait here.
    std::size_t scannedObjects_ = static_cast<std::size_t>(-1);
    std::vector<NavMeshSurface*> surfaces_;    // not owned
    std::vector<NavMeshObstacle*> obstacles_;  // not owned
    std::vector<NavMeshSurface*> newSurfaces_;    // not owned
    std::vector<NavMeshObstacle*> newObstacles_;  // not owned
    std::vector<NavMeshAgent*> newAgents_;        // not owned
    std::vector<Watched> surfaceState_;
    std::vector<Watched> obstacleState_;
    std::vector<BoxMemo> surfaceBoxes_, obstacleBoxes_;
    HolderWatch holders_;  // above the surfaces and obstacles

    // The grid.
    float originX_ = 0.0f, originZ_ = 0.0f;
    int cols_ = 0, rows_ = 0;
    std::vector<std::uint8_t> surface_;
    std::vector<std::uint8_t> walkable_;
    std::vector<std::uint32_t> blockedSum_;  // summed-area table of unwalkable cells
    // Per cell, one bit per step of the eight a spread may take from it (onto walkable ground,
    // no blocked corner cut); made for the walkable version a flood first needs it.
    std::vector<std::uint8_t> moves_;
    std::uint32_t movesVersion_ = 0;
    std::vector<std::uint8_t> movesFrom_;  // the walkable cells moves_ was made from
    bool movesGridKept_ = false;           // false once the grid is laid out afresh
    int stepOffset_[8] = {};
    // Bumped by every rebuild and whenever the scene gains objects: the planner's field budget
    // counts against it, so paths are planned on the same steps as they always were.
    std::uint32_t groundVersion_ = 1;
    // Bumped only when the walkable cells really change: distances spread over the same cells
    // are the same, so a flood outlives ground versions that changed nothing.
    std::uint32_t walkableVersion_ = 1;
    bool forgetFields_ = false;  // the scene gained objects: bump groundVersion_ at the next sync
    std::vector<std::uint8_t> lastWalkable_;  // scratch: walkable_ before a rebuild

    // Tracked agents, in the order they were first switched on; one entry of each per slot.
    std::vector<NavMeshAgent*> agents_;       // not owned; their objects own them
    std::vector<GameObject*> agentObjects_;   // not owned; the engine owns every object
    std::vector<Slot> slots_;
    std::vector<Waypoints> waypoints_;
    std::vector<SightHints> hints_;
    std::vector<FlowField> fields_;
    std::vector<Flood> floods_;
    std::uint64_t fieldClock_ = 0;

    // Per-step arrays of the active agents, in slot order, read from the agents once a step.
    std::vector<int> active_;
    std::vector<std::uint8_t> held_;  // stopped agents are not pushed aside
    std::vector<float> px_, pz_, dx_, dz_, radius_, speed_;
    std::vector<float> startX_, startZ_;
    std::vector<float> steerX_, steerZ_;  // the walked part of this step's move
    std::vector<float> destX_, destZ_;
    std::vector<std::uint32_t> destVersion_;
    std::vector<std::uint8_t> hasDest_, turns_;
    // Settled flags and destination cells of the active agents while they are pushed apart.
    std::vector<std::uint8_t> settled_;
    std::vector<int> goal_;

    // Agent hash.
    float hashCell_ = 0.5f;
    int hashCols_ = 0, hashRows_ = 0;
    int hashBoxCols_ = 0, hashBoxRows_ = 0;  // the box of cells around the agents
    std::vector<int> hashStart_, hashCursor_, hashItems_, hashCellOf_;
    std::vector<int> hashX_, hashZ_;  // each agent's cell within the box around them all
    std::vector<int> hashAt_;         // each agent's place in hashItems_
    std::vector<int> touching_;       // scratch: the agents one agent touches

    // Agents per destination cell this step, and the cells counted.
    std::vector<int> goalCount_;
    std::vector<int> countedGoals_;

    // Scratch of the planner.
    std::vector<int> pathCells_;
};

}  // namespace hexfront
