// Physics: the engine system that finds trigger contacts between box colliders and reports them.
//
// Only layers with a part in the PhysicsLayers table take part: standing pieces (tiles) and the
// walkers of two sides (soldiers). A collider's world box is made again only when its box or its
// object's transform announced a change (a holder's counts). Tiles stand still while soldiers
// walk, so their boxes live in a grid of their own that is rebuilt only on a step where one of
// them moved, changed size or came and went. Every step, the soldiers standing
// where the bounds of both sides overlap (no other can touch an enemy) go into a second grid.
// Both are uniform grids over the ground plane (x, z). Only soldiers look for partners (tiles
// never meet tiles), and of two enemies only the one of the side with fewer fighters: a pair is
// tested only when both boxes share a cell, and counted only in the cell holding the low corner
// of their overlap, so no pair is tested twice and no pass over all pairs is made. A soldier
// keeps the list of tiles sharing its cells until it steps into other cells or the tiles' grid
// is rebuilt. Every box lives in one flat array by collider index, made again only for a
// collider that announced a move. Contacts are kept sorted by collider index (object order,
// then component order): OnTriggerEnter goes to both objects' components at a contact's first
// step, then OnTriggerStay on every later step while it lasts, each in that fixed order. A report
// may deactivate objects; pairs whose object is no longer active are skipped from then on. Each
// collider keeps the list of its object's components to report to, and a component found to have
// no contact hook of its own leaves it, so a lasting contact costs only the calls that matter.
//
// Colliders are learnt of as they are added and join at the next step. Only the awake ones are
// visited: a collider wakes and sleeps with its object's activation in the hierarchy, switched on
// or not, and its own enabled flag is read on every step while it is awake.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Engine.h"
#include "platform/PhysicsLayers.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoxCollider;
class GameObject;

class Physics : public EngineSystem {
public:
    static constexpr float kCellSize = 1.0f;
    // An object's components that take reports are kept as bits (BoxCollider::HookBits); later
    // ones are always asked, which costs only calls to hooks that do nothing.
    static constexpr std::size_t kHookBits = 16;
    static constexpr int kMaxGridSide = 2048;

    explicit Physics(Engine& engine);
    int FixedOrder() const override { return 10; }
    void FixedStep(float dt) override;
    void OnComponentAdded(Component& component) override;
    // Released colliders leave; the others keep their order, so contacts report as before.
    void OnComponentsReleased() override;
    // Called by a collider's activation hooks.
    void Wake(BoxCollider& collider);
    void Sleep(BoxCollider& collider);

    // Contacts found by the last step.
    std::size_t ContactCount() const { return contacts_.size(); }
    // True when the two colliders touched at the last step.
    bool InContact(const BoxCollider* a, const BoxCollider* b) const;
    // Bytes of heap room its lists hold, for the benchmarks' memory figures.
    std::size_t RoomBytes() const;

private:
    struct Box {
        float minX, minY, minZ, maxX, maxY, maxZ;
    };
    // Bit for bit: only a real change of a tile's place on the ground rebuilds its grid.
    static bool SameFootprint(const Box& a, const Box& b);
    // std::min and std::max, NaNs and zeros alike, in the operand order of the processor's own.
    static float Lower(float a, float b) { return b < a ? b : a; }
    static float Higher(float a, float b) { return b > a ? b : a; }
    static Box Union(const Box& a, const Box& b) {
        return {Lower(a.minX, b.minX), Lower(a.minY, b.minY), Lower(a.minZ, b.minZ),
                Higher(a.maxX, b.maxX), Higher(a.maxY, b.maxY), Higher(a.maxZ, b.maxZ)};
    }
    static Box Intersection(const Box& a, const Box& b) {
        return {std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::max(a.minZ, b.minZ),
                std::min(a.maxX, b.maxX), std::min(a.maxY, b.maxY), std::min(a.maxZ, b.maxZ)};
    }
    static bool Overlap(const Box& a, const Box& b) {
        return !(a.maxX < b.minX || b.maxX < a.minX || a.maxZ < b.minZ || b.maxZ < a.minZ ||
                 a.maxY < b.minY || b.maxY < a.minY);
    }

    // A grid is at most kMaxGridSide + 1 cells a side, so its cell numbers fit in 16 bits.
    struct CellRange {
        std::int16_t x0, z0, x1, z1;
    };
    // A uniform grid over some boxes, one item list per group and cell, kept in flat arrays that
    // only grow, so a steady step allocates nothing.
    struct Grid {
        float originX = 0.0f, originZ = 0.0f;
        float cell = kCellSize;
        int cols = 0, rows = 0;
        std::size_t cells = 0;
        std::vector<int> start, items;

        std::vector<CellRange> ranges;  // each box's cells

        float inverseCell = 1.0f / kCellSize;
        // Cells only speed the search up; which pairs meet never depends on them. Both never
        // decrease, so the cell of the larger of two coordinates is the larger of their cells.
        int CellX(float x) const { return std::clamp(static_cast<int>((x - originX) * inverseCell), 0, cols - 1); }
        int CellZ(float z) const { return std::clamp(static_cast<int>((z - originZ) * inverseCell), 0, rows - 1); }
        CellRange RangeOf(const Box& b) const {
            return {static_cast<std::int16_t>(CellX(b.minX)), static_cast<std::int16_t>(CellZ(b.minZ)),
                    static_cast<std::int16_t>(CellX(b.maxX)), static_cast<std::int16_t>(CellZ(b.maxZ))};
        }
        // Files boxes 0..n-1 (boxOf(k), in list groupOf(k)).
        template <class BoxOf, class GroupOf>
        void Build(std::size_t n, BoxOf boxOf, GroupOf groupOf, int groupCount);
        // Makes room for a later build over boxes within these bounds, and over this many boxes.
        void ReserveCells(const Box& bounds, int groupCount);
        void ReserveBoxes(std::size_t boxes);
        // Sizes the cells and their count for boxes spread over this much ground.
        void Cover(float width, float depth);
        // Item range of one group's list in one cell.
        const int* Begin(int group, int x, int z) const { return items.data() + start[List(group, x, z)]; }
        const int* End(int group, int x, int z) const { return items.data() + start[List(group, x, z) + 1]; }
        std::size_t List(int group, int x, int z) const {
            return static_cast<std::size_t>(group) * cells + static_cast<std::size_t>(z * cols + x);
        }
    };

    // Every collider's world box, kept in a flat array by collider index, with the versions it
    // was made at, so a box whose object and holders stayed put is not made again. Versions only
    // count up, so their sum (VersionOf) moves whenever any of them does, as a transform's
    // version does over its holders.
    struct KeptBox {
        Box box{};
        std::uint32_t version = 0;
        std::uint32_t boxStep = 0;  // the step its box last came out different; 0: never made
    };
    static std::uint32_t VersionOf(const BoxCollider& collider);
    // A soldier's: the tiles sharing a cell with it (places in static_), as of this tile grid and
    // cell range; more than kListedTiles are searched for afresh each step. Apart from the boxes,
    // and only kept while tiles take part: a battle off the board holds none.
    struct TileList {
        static constexpr std::size_t kListedTiles = 12;
        std::uint32_t tileEpoch = 0;  // 0: none listed
        // Which of the listed tiles it overlapped at step hitStep, one bit each: the same while
        // neither its box nor any tile's box changed since (a soldier standing on a still board
        // asks no tile).
        std::uint32_t hitStep = 0;  // 0: none kept
        CellRange tileRange{};
        std::array<std::uint16_t, kListedTiles> tiles{};
        std::uint16_t hits = 0;
        std::uint8_t tileCount = 0;  // kListedTiles + 1: too many to list
    };
    static_assert(TileList::kListedTiles <= 16, "a soldier's tile hits are bits of 16");
    inline const Box& Bounds(std::uint32_t index, const BoxCollider& collider);
    const Box& MovingBox(std::size_t k) const { return kept_[moving_[k]].box; }
    const Box& RemakeBox(KeptBox& kept, const BoxCollider& collider, std::uint32_t version);
    // The collider's box made afresh from its object's world transform and its shape.
    static Box FreshBox(const BoxCollider& collider);
    static Box FreshBox(const BoxCollider& collider, bool plainHolder);
    // BoxCollider::PlainHolder, asked once a gather of each run of colliders sharing a holder.
    bool HolderIsPlain(const GameObject* holder);
    struct HolderVerdict {
        const GameObject* object = nullptr;
        bool plain = true;  // no holder is plain
    };
    HolderVerdict lastHolder_;
    // What the versions promise (GameObject::TransformVersion): a box kept because neither its
    // object, nor a holder, nor its shape announced a change is the box made afresh. "" when it
    // is; a transform written past its setters breaks it. The debug build checks one kept box in
    // kKeptBoxSample every step, so a long game looks at each of them many times.
    std::string KeptBoxFault(const KeptBox& kept, const BoxCollider& collider) const;
    static constexpr std::uint32_t kKeptBoxSample = 8;
    // The tiles the soldier's box overlaps, in the order of its listed tiles; still is
    // HitsStillHold, asked once before the list was made again or kept.
    template <class Meet>
    void MeetTiles(TileList& list, bool still, const Box& box, Meet meet);
    bool HitsStillHold(const TileList& list, std::uint32_t boxStep) const;
    template <class Visit>
    void ForEachTileSharingACell(const CellRange& range, Visit visit) const;
    void ListTiles(TileList& list, const CellRange& range) const;

    // A list that took a burst (a whole crowd made or woken at once) gives its room back once
    // the burst is through; the few a steady step sees fit in kBurstRoom or an eighth of the colliders.
    static constexpr std::size_t kBurstRoom = 256;
    // Fighters' room is never made for fewer: a small battle's whole crowd may fight at once.
    static constexpr std::size_t kSmallBattle = 256;
    template <class T>
    void ReleaseBurstRoom(std::vector<T>& list) const;
    void JoinColliders();
    void MergeWoken();
    void GatherBoxes();
    void FindFighters();
    void GrowFighterRoom();
    void FindPairs();
    // Pairs of enemies, sorted, into enemyLed_.
    void MeetEnemies();
    void Report();
    // Whether any component of `from` may take such a report.
    bool Hears(std::uint32_t from, bool enter) const;
    // One contact report, to the components of `from` that take it (Hears).
    template <bool enter>
    void Deliver(std::uint32_t from, std::uint32_t to);
    // Kinds of component found to have no contact hook of their own (enter, stay): a component
    // that leaves the hook alone shares the base's, so every one of its kind is silent too.
    bool KnownSilent(const Component& component, bool enter) const;
    // Takes the component at that place off the collider's report bits, and notes its kind.
    void Silence(BoxCollider& collider, std::size_t place, bool enter);
    std::vector<const std::type_info*> silentKinds_[2];
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }
    // Walkers' sides (PhysicsLayers), one cell list each, so a packed crowd never scans its own side.
    static constexpr int kSides = 2;

    // Not owned; colliders live as long as their objects, and leave when those are released.
    std::vector<BoxCollider*> colliders_;  // by object, then component order; index_ is the place
    std::vector<BoxCollider*> joining_;    // added since the last step, in creation order
    std::vector<BoxCollider*> awake_;      // in collider order; sleepers leave at the next step
    std::vector<BoxCollider*> woken_;      // woken since the last step, any order
    std::vector<KeptBox> kept_;            // by collider index
    std::vector<TileList> tileLists_;      // by collider index, or empty before tiles took part
    std::uint32_t step_ = 0;               // counts the steps, from 1
    std::uint32_t tileBoxStep_ = 0;        // the last step a tile's box changed

    // Per step: the soldiers taking part, in collider order, and their sides; their boxes are
    // their kept ones (MovingBox), read in the same order, so they are not copied.
    std::vector<std::uint32_t> moving_;
    std::vector<std::uint8_t> movingSides_;
    Box sideBounds_[kSides] = {};  // the bounds of each side's boxes, where seen
    bool sideSeen_[kSides] = {false, false};
    // Those of them that may meet an enemy (places among them, in order), and how many of each
    // side; the soldier grid holds only these.
    std::vector<std::uint32_t> fighters_;
    std::size_t sideFighterCount_[kSides] = {0, 0};
    Grid movingGrid_;

    // The tiles taking part, in collider order, as of the last step; their grid is rebuilt when
    // any of these change.
    std::vector<std::uint32_t> static_;
    std::vector<Box> staticBoxes_;
    Grid staticGrid_;
    bool staticDirty_ = true;
    std::uint32_t staticEpoch_ = 0;  // counts the tile grid's builds (as step_ counts steps)

    std::vector<std::uint64_t> contacts_;  // this step's, sorted; collider indexes
    std::vector<std::uint64_t> previous_;  // last step's
    // Scratch of one step: a soldier's later tiles; pairs of a soldier and a later tile, in order;
    // pairs led by a tile (index into static_, soldier), and the same sorted by tile.
    std::vector<std::uint32_t> partners_;
    std::vector<std::uint64_t> soldierLed_;
    std::vector<std::uint64_t> enemyLed_;   // pairs of enemies, sorted
    std::vector<std::uint64_t> mergedLed_;  // scratch of the merge
    std::vector<std::uint64_t> tileLed_;
    std::vector<std::uint64_t> tileLedSorted_;
    std::vector<std::uint32_t> tileLedStart_;
    std::vector<std::uint64_t> entering_;  // this step's contacts that began, and those that go on
    std::vector<std::uint64_t> lasting_;
};

}  // namespace hexfront
