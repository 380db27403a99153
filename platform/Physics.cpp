#include "platform/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <typeinfo>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Invariant.h"
#include "platform/PhysicsLayers.h"
#include "platform/Prefetch.h"
#include "platform/SameBits.h"
#include "platform/SceneOrder.h"
#include "platform/ScratchVector.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hexfront {

static_assert(Physics::kHookBits == sizeof(BoxCollider::HookBits) * 8);

namespace {
// The report bit of a component's place (below kHookBits), as an unsigned int.
constexpr unsigned Bit(std::size_t place) { return 1u << place; }
}  // namespace

Physics::Physics(Engine& engine) : EngineSystem(engine) {
    // Room for a soldier in the thick of a melee, so a new record crowd around one soldier
    // does not send a steady battle back to the heap.
    partners_.reserve(64);
}

void Physics::FixedStep(float /*dt*/) {
    ++step_;
    JoinColliders();
    MergeWoken();
    GatherBoxes();
    FindPairs();
    Report();
}

bool Physics::InContact(const BoxCollider* a, const BoxCollider* b) const {
    auto known = [&](const BoxCollider* c) {
        return c && c->physics_ == this && c->index_ < colliders_.size() && colliders_[c->index_] == c;
    };
    if (!known(a) || !known(b)) return false;
    std::uint32_t ia = a->index_, ib = b->index_;
    if (ia > ib) std::swap(ia, ib);
    return std::binary_search(contacts_.begin(), contacts_.end(), Key(ia, ib));
}

std::size_t Physics::RoomBytes() const {
    std::size_t bytes = 0;
    auto add = [&bytes](const auto&... lists) { ((bytes += lists.capacity() * sizeof(lists[0])), ...); };
    add(colliders_, joining_, awake_, woken_, kept_, tileLists_, moving_, movingSides_, fighters_);
    add(static_, staticBoxes_, contacts_, previous_, partners_, soldierLed_, enemyLed_, mergedLed_, tileLed_,
        tileLedSorted_, tileLedStart_, entering_, lasting_, silentKinds_[0], silentKinds_[1]);
    for (const Grid* grid : {&movingGrid_, &staticGrid_}) add(grid->start, grid->items, grid->ranges);
    return bytes;
}

void Physics::OnComponentAdded(Component& component) {
    const auto& comps = component.gameObject().components();
    auto* box = dynamic_cast<BoxCollider*>(&component);
    auto reportTo = [this, &comps](BoxCollider& collider, std::size_t place) {
        if (place >= kHookBits) {
            collider.manyHooks_ = true;  // always asked
            return;
        }
        // A kind of component already found to have no such hook is never asked.
        const Component& taker = *comps[place];
        if (!KnownSilent(taker, true)) collider.enterHooks_ |= Bit(place);
        if (!KnownSilent(taker, false)) collider.stayHooks_ |= Bit(place);
        if (collider.stayHooks_ != 0)
            collider.stayLead_ = comps[static_cast<std::size_t>(std::countr_zero(collider.stayHooks_))].get();
    };
    auto placeOf = [&comps](const Component& c) {
        std::size_t place = 0;
        while (comps[place].get() != &c) ++place;
        return place;
    };
    if (!box) {
        // A later component of an object whose colliders are known already: it may take reports.
        const std::size_t place = placeOf(component);
        for (const auto& c : comps)
            if (auto* known = dynamic_cast<BoxCollider*>(c.get()); known && known->physics_ == this)
                reportTo(*known, place);
        return;
    }
    box->physics_ = this;
    // The object's components announced so far; the ones to come are added as they are announced.
    for (std::size_t place = 0; place < comps.size(); ++place)
        if (comps[place]->order() <= box->order()) reportTo(*box, place);
    joining_.push_back(box);
    // Made after the collider, this system heard no hook of it yet.
    if (box->gameObject().ActiveInHierarchy()) Wake(*box);
}

void Physics::OnComponentsReleased() {
    auto gone = [](const BoxCollider* c) { return c->released(); };
    std::erase_if(joining_, gone);
    std::erase_if(awake_, gone);
    std::erase_if(woken_, gone);
    // New places for the colliders that stay, in the same order.
    constexpr std::uint32_t kGone = 0xffffffffu;
    std::vector<std::uint32_t> moved(colliders_.size(), kGone);
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]->released()) continue;
        moved[i] = kept;
        colliders_[kept] = colliders_[i];
        colliders_[kept]->index_ = kept;
        kept_[kept] = kept_[i];
        if (!tileLists_.empty()) tileLists_[kept] = tileLists_[i];
        ++kept;
    }
    if (kept == colliders_.size()) return;
    colliders_.resize(kept);
    kept_.resize(kept);
    if (!tileLists_.empty()) tileLists_.resize(kept);
    ShrinkAll(colliders_, kept_, tileLists_, joining_, awake_, woken_, moving_, movingSides_,
              fighters_, enemyLed_, mergedLed_);
    ShrinkAll(movingGrid_.start, movingGrid_.items, movingGrid_.ranges, partners_, soldierLed_, tileLed_,
              tileLedSorted_, tileLedStart_, entering_, lasting_);
    for (auto* pairs : {&contacts_, &previous_}) {
        std::erase_if(*pairs, [&moved](std::uint64_t key) {
            return moved[key >> 32] == kGone || moved[key & 0xffffffffu] == kGone;
        });
        for (std::uint64_t& key : *pairs) key = Key(moved[key >> 32], moved[key & 0xffffffffu]);
    }
    ShrinkAll(contacts_, previous_);
    for (std::uint32_t& tile : static_) {
        if (moved[tile] == kGone) staticDirty_ = true;  // a tile went: its grid is built again
        tile = moved[tile] == kGone ? 0 : moved[tile];
    }
}

void Physics::Wake(BoxCollider& collider) {
    collider.awake_ = true;
    if (collider.listed_) return;
    collider.listed_ = true;
    woken_.push_back(&collider);
}

void Physics::Sleep(BoxCollider& collider) { collider.awake_ = false; }

void Physics::JoinColliders() {
    if (joining_.empty()) return;
    const std::size_t total = colliders_.size() + joining_.size();
    ReserveByEighths(colliders_, total);
    ReserveByEighths(kept_, total);
    const bool tileLists = !tileLists_.empty();
    if (tileLists) ReserveByEighths(tileLists_, total);
    // Colliders join in creation order, which is object order unless a collider was added to an
    // object older than the last one holding a collider; then the later ones move up one place.
    for (BoxCollider* c : joining_) {
        if (colliders_.empty() || InSceneOrder(colliders_.back(), c)) {
            c->index_ = static_cast<std::uint32_t>(colliders_.size());
            colliders_.push_back(c);
            kept_.emplace_back();
            if (tileLists) tileLists_.emplace_back();
            continue;
        }
        const auto at = static_cast<std::uint32_t>(
            std::upper_bound(colliders_.begin(), colliders_.end(), c, InSceneOrder) - colliders_.begin());
        colliders_.insert(colliders_.begin() + at, c);
        kept_.insert(kept_.begin() + at, KeptBox{});
        if (tileLists) tileLists_.insert(tileLists_.begin() + at, TileList{});
        for (std::size_t i = at; i < colliders_.size(); ++i) colliders_[i]->index_ = static_cast<std::uint32_t>(i);
        auto shift = [at](std::uint32_t i) { return i >= at ? i + 1 : i; };
        for (std::uint64_t& key : contacts_)
            key = Key(shift(static_cast<std::uint32_t>(key >> 32)), shift(static_cast<std::uint32_t>(key)));
        staticDirty_ = true;
    }
    joining_.clear();
    ReleaseBurstRoom(joining_);
}

template <class T>
void Physics::ReleaseBurstRoom(std::vector<T>& list) const {
    if (list.capacity() > kBurstRoom && list.capacity() > colliders_.size() / 8) std::vector<T>().swap(list);
}

void Physics::MergeWoken() {
    // Never more awake than known: room for every collider, once.
    if (awake_.size() + woken_.size() > awake_.capacity()) ReserveByEighths(awake_, colliders_.size());
    MergeComersInPlace(awake_, woken_, [](const BoxCollider* a, const BoxCollider* b) { return a->index_ < b->index_; });
    ReleaseBurstRoom(woken_);
}

inline Physics::Box Physics::FreshBox(const BoxCollider& collider, bool plainHolder) {
    // Apart, so the soldiers' bounds stay in registers rather than in room the other path writes.
    if (plainHolder) {
        Vec3 mn, mx;
        collider.PlainWorldBounds(mn, mx);
        return {mn.x, mn.y, mn.z, mx.x, mx.y, mx.z};
    }
    Vec3 mn, mx;
    collider.WorldBounds(mn, mx);
    return {mn.x, mn.y, mn.z, mx.x, mx.y, mx.z};
}

Physics::Box Physics::FreshBox(const BoxCollider& collider) {
    return FreshBox(collider, BoxCollider::PlainHolder(collider.gameObject().parent()));
}

inline bool Physics::HolderIsPlain(const GameObject* holder) {
    if (holder != lastHolder_.object) lastHolder_ = {holder, BoxCollider::PlainHolder(holder)};
    return lastHolder_.plain;
}

inline std::uint32_t Physics::VersionOf(const BoxCollider& collider) {
    return collider.gameObject().TransformVersion() + collider.shapeVersion();
}

inline const Physics::Box& Physics::RemakeBox(KeptBox& p, const BoxCollider& collider, std::uint32_t version) {
    p.version = version;
    const Box box = FreshBox(collider, HolderIsPlain(collider.gameObject().parent()));
    // A version may move without a move: only a box that really changed counts as moved.
    if (p.boxStep == 0 || !SameBits(box, p.box)) {
        p.box = box;
        p.boxStep = step_;
    }
    return p.box;
}

inline const Physics::Box& Physics::Bounds(std::uint32_t index, const BoxCollider& collider) {
    KeptBox& p = kept_[index];
    const std::uint32_t version = VersionOf(collider);
    if (p.boxStep != 0 && p.version == version) [[likely]] {
        if constexpr (kCheckInvariants)
            if ((index + step_) % kKeptBoxSample == 0) HEXFRONT_INVARIANT(KeptBoxFault(p, collider));
        return p.box;
    }
    return RemakeBox(p, collider, version);
}

namespace {
#if defined(__SSE2__)
// A box's six floats as two overlapping lanes of four: (minX minY minZ maxX) and (minZ maxX maxY
// maxZ), so the lows are the first three lanes of one and the highs the last three of the other.
struct BoxLanes {
    __m128 low, high;
};
template <class B>
BoxLanes LanesOf(const B& b) {
    static_assert(sizeof(B) == 6 * sizeof(float) && offsetof(B, minZ) == 2 * sizeof(float));
    return {_mm_loadu_ps(&b.minX), _mm_loadu_ps(&b.minZ)};
}
// Physics::Lower(a, b) is (b < a ? b : a), which is minps(b, a); Higher likewise maxps(b, a):
// the same choice for NaNs and zeros, so the bounds come out bit for bit as the scalar ones.
inline void GrowBy(BoxLanes& bounds, const BoxLanes& b) {
    bounds.low = _mm_min_ps(b.low, bounds.low);
    bounds.high = _mm_max_ps(b.high, bounds.high);
}
template <class B>
B BoxOfLanes(const BoxLanes& lanes) {
    alignas(16) float low[4], high[4];
    _mm_store_ps(low, lanes.low);
    _mm_store_ps(high, lanes.high);
    return {low[0], low[1], low[2], high[1], high[2], high[3]};
}
#endif

// Sizes a per-step list for filling by place, with room for every collider: it never holds more,
// and the room only changes when colliders join, so a steady step allocates nothing.
template <class T>
void GrowTo(std::vector<T>& v, std::size_t size, std::size_t colliders) {
    if (v.size() >= size) return;
    if (size > v.capacity()) ReserveByEighths(v, colliders);
    v.resize(size);
}
}  // namespace

void Physics::GatherBoxes() {
    // No transform changes while the boxes are gathered.
    lastHolder_ = {};
    bool changed = staticDirty_;
    std::size_t tiles = 0;
    std::size_t stillAwake = 0;
    std::size_t walkers = 0;
    const std::size_t count = awake_.size();
    GrowTo(moving_, count, colliders_.size());
    GrowTo(movingSides_, count, colliders_.size());
    // Each side's bounds over its soldiers' boxes, in their order, as they are gathered.
#if defined(__SSE2__)
    BoxLanes sideBounds[kSides] = {};
#else
    Box sideBounds[kSides] = {};
#endif
    bool sideSeen[kSides] = {false, false};
    for (std::size_t a = 0; a < count; ++a) {
        // Colliders and their objects lie scattered over the heap: they are asked for ahead.
        if (a + kFetchAhead < count) FetchWhole(awake_[a + kFetchAhead]);
        // An object's transform, layer and activity share its first line.
        if (a + kFetchAhead / 2 < count) FetchLine(&awake_[a + kFetchAhead / 2]->gameObject());
        BoxCollider* c = awake_[a];
        if (!c->awake_) {
            c->listed_ = false;
            continue;
        }
        awake_[stillAwake++] = c;
        if (!c->IsActiveAndEnabled()) continue;
        const LayerRule rule = PhysicsLayers::RuleOf(c->gameObject().layer);
        if (rule.part == ContactPart::none) continue;
        const std::uint32_t index = c->index_;
        const Box& box = Bounds(index, *c);
        if (rule.part == ContactPart::standing) {
            // Compared bit for bit. The grid only sees the ground plane, so a tile that merely
            // rises or sinks keeps its cells and needs no rebuild.
            if (tiles == static_.size()) {
                static_.push_back(index);
                staticBoxes_.push_back(box);
                changed = true;
            } else {
                Box& known = staticBoxes_[tiles];
                if (static_[tiles] != index || !SameFootprint(known, box)) {
                    static_[tiles] = index;
                    changed = true;
                }
                if (kept_[index].boxStep == step_) tileBoxStep_ = step_;
                known = box;
            }
            ++tiles;
        } else {
            const int g = rule.side;
            // Its reports come at the end of the step: the component taking them is asked for now.
            if (c->stayLead_) FetchLine(c->stayLead_);
            moving_[walkers] = index;
            movingSides_[walkers] = static_cast<std::uint8_t>(g);
            ++walkers;
#if defined(__SSE2__)
            if (sideSeen[g])
                GrowBy(sideBounds[g], LanesOf(box));
            else
                sideBounds[g] = LanesOf(box);
#else
            sideBounds[g] = sideSeen[g] ? Union(sideBounds[g], box) : box;
#endif
            sideSeen[g] = true;
        }
    }
    for (int g = 0; g < kSides; ++g) {
#if defined(__SSE2__)
        sideBounds_[g] = BoxOfLanes<Box>(sideBounds[g]);
#else
        sideBounds_[g] = sideBounds[g];
#endif
        sideSeen_[g] = sideSeen[g];
    }
    awake_.resize(stillAwake);
    moving_.resize(walkers);
    movingSides_.resize(walkers);
    if (tiles != static_.size()) {
        static_.resize(tiles);
        staticBoxes_.resize(tiles);
        changed = true;
    }
    if (changed) {
        staticGrid_.Build(
            tiles, [this](std::size_t k) -> const Box& { return staticBoxes_[k]; }, [](std::size_t) { return 0; }, 1);
        ++staticEpoch_;
        staticDirty_ = false;
    }
    FindFighters();
    movingGrid_.Build(
        fighters_.size(), [this](std::size_t r) -> const Box& { return MovingBox(fighters_[r]); },
        [this](std::size_t r) { return static_cast<int>(movingSides_[fighters_[r]]); }, kSides);
}

void Physics::FindFighters() {
    // A pair of enemies overlaps inside both sides' bounds, so only soldiers touching where the
    // two sides' bounds overlap can meet an enemy; the others need no soldier grid.
    const Box* side = sideBounds_;
    fighters_.clear();
    sideFighterCount_[0] = sideFighterCount_[1] = 0;
    if (!sideSeen_[0] || !sideSeen_[1] || !Overlap(side[0], side[1])) return;
    // The front creeps as a battle goes on: room for a grid's cells over both sides is made at
    // once, so a steady battle does not go back to the heap each time its front widens a little.
    movingGrid_.ReserveCells(Union(side[0], side[1]), kSides);
    const Box front = Intersection(side[0], side[1]);
    const std::size_t room = fighters_.capacity();
#if defined(__SSE2__)
    // Overlap(box, front) four lanes at a time, without a branch a lane, as where the front
    // runs is hard to foretell: apart where a high is below the front's low (lanes 1 to 3,
    // against the lows moved up one lane) or the front's high below a low (lanes 0 to 2).
    const __m128 frontLowUp = _mm_setr_ps(0.0f, front.minX, front.minY, front.minZ);
    const __m128 frontHigh = _mm_setr_ps(front.maxX, front.maxY, front.maxZ, 0.0f);
    auto meetsFront = [&](const Box& box) {
        const BoxLanes b = LanesOf(box);
        return ((_mm_movemask_ps(_mm_cmplt_ps(b.high, frontLowUp)) & 0xe) |
                (_mm_movemask_ps(_mm_cmplt_ps(frontHigh, b.low)) & 0x7)) == 0;
    };
#else
    auto meetsFront = [&](const Box& box) { return Overlap(box, front); };
#endif
    for (std::size_t k = 0; k < moving_.size(); ++k) {
        if (!meetsFront(MovingBox(k))) continue;
        ++sideFighterCount_[movingSides_[k]];
        if (fighters_.size() == fighters_.capacity()) GrowFighterRoom();
        fighters_.push_back(static_cast<std::uint32_t>(k));
    }
    // The soldier grid's room follows the fighters'.
    if (fighters_.capacity() != room) movingGrid_.ReserveBoxes(fighters_.capacity());
}

void Physics::GrowFighterRoom() {
    // Fighters grow from a few soldiers to a fifth of them and more as the front deepens: room
    // for half the soldiers (or twice the fighters, if more) is made at once.
    const std::size_t twice = 2 * (fighters_.size() + 1);
    fighters_.reserve(std::min(std::max({twice, moving_.size() / 2, kSmallBattle}), moving_.size()));
}

std::string Physics::KeptBoxFault(const KeptBox& kept, const BoxCollider& collider) const {
    if (SameBits(FreshBox(collider), kept.box)) return {};
    return "object " + std::to_string(collider.gameObject().id()) + " (" + collider.gameObject().name() +
           ") moved, but its transform and shape versions say it did not";
}

bool Physics::SameFootprint(const Box& a, const Box& b) {
    const float fa[4] = {a.minX, a.minZ, a.maxX, a.maxZ};
    const float fb[4] = {b.minX, b.minZ, b.maxX, b.maxZ};
    return SameBits(fa, fb);
}

void Physics::Grid::Cover(float width, float depth) {
    // Far-flung boxes make the cells coarser rather than the grid huge.
    cell = kCellSize;
    while (width / cell > kMaxGridSide || depth / cell > kMaxGridSide) cell *= 2.0f;
    inverseCell = 1.0f / cell;
    cols = static_cast<int>(width / cell) + 1;
    rows = static_cast<int>(depth / cell) + 1;
    cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
}

void Physics::Grid::ReserveCells(const Box& bounds, int groupCount) {
    Grid room;
    room.Cover(bounds.maxX - bounds.minX, bounds.maxZ - bounds.minZ);
    ReserveAhead(start, room.cells * static_cast<std::size_t>(groupCount) + 1);
}

void Physics::Grid::ReserveBoxes(std::size_t boxes) {
    if (boxes > ranges.capacity()) ranges.reserve(boxes);
    // Boxes no wider than a cell cover at most four, and a crowd's about two and a half; a
    // build that needs more grows the room then.
    if (3 * boxes > items.capacity()) items.reserve(3 * boxes);
}

template <class BoxOf, class GroupOf>
void Physics::Grid::Build(std::size_t n, BoxOf boxOf, GroupOf groupOf, int groupCount) {
    cols = rows = 0;
    cells = 0;
    ranges.clear();
    if (n == 0) return;
    const Box& first = boxOf(0);
    float minX = first.minX, minZ = first.minZ, maxX = first.maxX, maxZ = first.maxZ;
    for (std::size_t k = 0; k < n; ++k) {
        const Box& b = boxOf(k);
        minX = std::min(minX, b.minX);
        minZ = std::min(minZ, b.minZ);
        maxX = std::max(maxX, b.maxX);
        maxZ = std::max(maxZ, b.maxZ);
    }
    originX = minX;
    originZ = minZ;
    Cover(maxX - minX, maxZ - minZ);

    const std::size_t lists = cells * static_cast<std::size_t>(groupCount);
    AssignGrowing(start, lists + 1, 0);
    ReserveAhead(ranges, n);
    for (std::size_t k = 0; k < n; ++k) {
        const CellRange r = RangeOf(boxOf(k));
        ranges.push_back(r);
        const int g = groupOf(k);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++start[List(g, x, z)];
    }
    // Each list's end, then filled from the back, so start ends up at each list's beginning.
    for (std::size_t c = 0; c < lists; ++c) start[c + 1] += start[c];
    ReserveAhead(items, static_cast<std::size_t>(start[lists]));
    items.resize(static_cast<std::size_t>(start[lists]));
    for (std::size_t k = n; k-- > 0;) {
        const CellRange& r = ranges[k];
        const int g = groupOf(k);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) items[static_cast<std::size_t>(--start[List(g, x, z)])] = static_cast<int>(k);
    }
}

void Physics::MeetEnemies() {
    enemyLed_.clear();
    // Each pair once, from the side with fewer fighters, counted only in the cell of its
    // overlap's low corner, whose cell is the larger of the two boxes' low cells on each axis.
    const int scout = sideFighterCount_[0] <= sideFighterCount_[1] ? 0 : 1;
    const Grid& mg = movingGrid_;
    for (std::size_t rank = 0; rank < fighters_.size(); ++rank) {
        const std::size_t k = fighters_[rank];
        if (movingSides_[k] != scout) continue;
        const Box& a = MovingBox(k);
        const CellRange ra = mg.ranges[rank];
        for (int z = ra.z0; z <= ra.z1; ++z)
            for (int x = ra.x0; x <= ra.x1; ++x)
                for (const int* it = mg.Begin(1 - scout, x, z), *end = mg.End(1 - scout, x, z); it != end; ++it) {
                    const CellRange& rb = mg.ranges[static_cast<std::size_t>(*it)];
                    if (std::max(ra.x0, rb.x0) != x || std::max(ra.z0, rb.z0) != z) continue;
                    const std::size_t j = fighters_[static_cast<std::size_t>(*it)];
                    if (!Overlap(a, MovingBox(j))) continue;
                    const std::uint32_t p = moving_[k], q = moving_[j];
                    enemyLed_.push_back(p < q ? Key(p, q) : Key(q, p));
                }
    }
    std::sort(enemyLed_.begin(), enemyLed_.end());
}

void Physics::FindPairs() {
    previous_.swap(contacts_);
    contacts_.clear();
    soldierLed_.clear();
    tileLed_.clear();
    MeetEnemies();
    const Grid& sg = staticGrid_;
    // Tiles: every pair is found from the soldier's side, among the tiles sharing a cell with
    // it, listed once until it steps into other cells or the tiles' grid is rebuilt. The lists
    // are made when tiles first take part, all empty, as they would have stayed until then.
    if (sg.cells != 0 && tileLists_.empty()) {
        ReserveByEighths(tileLists_, colliders_.size());
        tileLists_.resize(colliders_.size());
    }
    for (std::size_t k = 0; sg.cells != 0 && k < moving_.size(); ++k) {
        const Box& a = MovingBox(k);
        const std::uint32_t self = moving_[k];
        TileList& list = tileLists_[self];
        const std::uint32_t boxStep = kept_[self].boxStep;
        // A soldier standing still on a still board keeps its cells: no need to work them out.
        const bool still = HitsStillHold(list, boxStep);
        if (!still) {
            const CellRange ra = sg.RangeOf(a);
            if (list.tileEpoch != staticEpoch_ || !SameBits(list.tileRange, ra)) ListTiles(list, ra);
        }
        partners_.clear();
        MeetTiles(list, still, a, [&](std::size_t t) {
            if (static_[t] > self)
                partners_.push_back(static_[t]);
            else
                tileLed_.push_back(Key(static_cast<std::uint32_t>(t), self));
        });
        if (partners_.size() > 1) std::sort(partners_.begin(), partners_.end());
        for (std::uint32_t p : partners_) soldierLed_.push_back(Key(self, p));
    }

    // Pairs led by a tile, grouped by tile; soldiers came in order, so each group is sorted.
    AssignGrowing(tileLedStart_, static_.size() + 1, 0u);
    for (std::uint64_t e : tileLed_) ++tileLedStart_[(e >> 32) + 1];
    for (std::size_t t = 0; t < static_.size(); ++t) tileLedStart_[t + 1] += tileLedStart_[t];
    tileLedSorted_.resize(tileLed_.size());
    for (std::uint64_t e : tileLed_) {
        const auto t = static_cast<std::size_t>(e >> 32);
        tileLedSorted_[tileLedStart_[t]++] = Key(static_[t], static_cast<std::uint32_t>(e));
    }
    // Three sorted lists of distinct pairs, merged.
    if (soldierLed_.empty() && tileLedSorted_.empty()) {
        // Room ahead as a merge would make, so a battle's new record does not go to the heap.
        ReserveAhead(contacts_, enemyLed_.size());
        contacts_.assign(enemyLed_.begin(), enemyLed_.end());
        return;
    }
    mergedLed_.clear();
    std::merge(soldierLed_.begin(), soldierLed_.end(), tileLedSorted_.begin(), tileLedSorted_.end(),
               std::back_inserter(mergedLed_));
    std::merge(mergedLed_.begin(), mergedLed_.end(), enemyLed_.begin(), enemyLed_.end(), std::back_inserter(contacts_));
}

bool Physics::HitsStillHold(const TileList& list, std::uint32_t boxStep) const {
    return list.hitStep != 0 && list.tileEpoch == staticEpoch_ && boxStep <= list.hitStep &&
           tileBoxStep_ <= list.hitStep;
}

template <class Meet>
void Physics::MeetTiles(TileList& place, bool still, const Box& box, Meet meet) {
    if (still) {
        for (unsigned hits = place.hits; hits != 0; hits &= hits - 1)
            meet(place.tiles[static_cast<std::size_t>(std::countr_zero(hits))]);
        return;
    }
    place.hitStep = 0;
    if (place.tileCount > TileList::kListedTiles) {
        ForEachTileSharingACell(place.tileRange, [&](std::size_t t) {
            if (Overlap(box, staticBoxes_[t])) meet(t);
        });
        return;
    }
    unsigned hits = 0;
    for (std::size_t i = 0; i < place.tileCount; ++i) {
        const std::size_t t = place.tiles[i];
        if (!Overlap(box, staticBoxes_[t])) continue;
        meet(t);
        hits |= 1u << i;
    }
    place.hits = static_cast<std::uint16_t>(hits);
    place.hitStep = step_;
}

template <class Visit>
void Physics::ForEachTileSharingACell(const CellRange& ra, Visit visit) const {
    const Grid& sg = staticGrid_;
    // Each tile once: in the shared cell at the larger of the two ranges' low ends.
    for (int z = ra.z0; z <= ra.z1; ++z)
        for (int x = ra.x0; x <= ra.x1; ++x)
            for (const int* it = sg.Begin(0, x, z), *end = sg.End(0, x, z); it != end; ++it) {
                const CellRange& rb = sg.ranges[static_cast<std::size_t>(*it)];
                if (std::max(ra.x0, rb.x0) == x && std::max(ra.z0, rb.z0) == z) visit(static_cast<std::size_t>(*it));
            }
}

void Physics::ListTiles(TileList& place, const CellRange& ra) const {
    place.tileEpoch = staticEpoch_;
    place.tileRange = ra;
    place.hitStep = 0;
    place.tileCount = 0;
    ForEachTileSharingACell(ra, [&](std::size_t t) {
        if (place.tileCount < TileList::kListedTiles && t <= 0xffff)
            place.tiles[place.tileCount] = static_cast<std::uint16_t>(t);
        else
            place.tileCount = TileList::kListedTiles;  // too many: the cells are searched
        ++place.tileCount;
    });
}

void Physics::Report() {
    // Which contacts began this step and which go on: a merge of two sorted lists.
    entering_.clear();
    lasting_.clear();
    // Each holds at most every contact: room for as many as the contacts have, so a battle whose
    // share of new contacts shifts does not go back to the heap for either.
    ReserveAhead(entering_, contacts_.capacity());
    ReserveAhead(lasting_, contacts_.capacity());
    std::size_t p = 0;
    for (const std::uint64_t key : contacts_) {
        while (p < previous_.size() && previous_[p] < key) ++p;
        (p < previous_.size() && previous_[p] == key ? lasting_ : entering_).push_back(key);
    }
    // Every contact's start first, then every lasting one, each in contact order and both ways.
    // A tile's components have no contact hooks: half the reports of a board end at that look.
    for (const std::uint64_t key : entering_) {
        const auto first = static_cast<std::uint32_t>(key >> 32), second = static_cast<std::uint32_t>(key);
        if (Hears(first, true)) Deliver<true>(first, second);
        if (Hears(second, true)) Deliver<true>(second, first);
    }
    for (const std::uint64_t key : lasting_) {
        const auto first = static_cast<std::uint32_t>(key >> 32), second = static_cast<std::uint32_t>(key);
        if (Hears(first, false)) Deliver<false>(first, second);
        if (Hears(second, false)) Deliver<false>(second, first);
    }
}

inline bool Physics::Hears(std::uint32_t from, bool enter) const {
    const BoxCollider& self = *colliders_[from];
    return (enter ? self.enterHooks_ : self.stayHooks_) != 0 || self.manyHooks_;
}

template <bool enter>
void Physics::Deliver(std::uint32_t from, std::uint32_t to) {
    BoxCollider& self = *colliders_[from];
    BoxCollider::HookBits& hooks = enter ? self.enterHooks_ : self.stayHooks_;
    BoxCollider& other = *colliders_[to];
    std::size_t place = 0;
    // A soldier's lasting contact goes to one component only, kept beside the bits.
    if (!enter && (hooks & (hooks - 1u)) == 0 && !self.manyHooks_) {
        if (!self.IsActiveAndEnabled() || !other.IsActiveAndEnabled()) return;
        const BoxCollider::HookBits bit = hooks;
        const std::size_t at = static_cast<std::size_t>(std::countr_zero(bit));
        Component* lead = self.stayLead_;
        if (lead->enabled) {
            lead->OnTriggerStay(other);
            if (lead->noTriggerStay_) Silence(self, at, false);
        } else if (KnownSilent(*lead, false)) {
            Silence(self, at, false);
        }
        // Unless the report gave the object more components, that was all.
        if ((hooks & ~bit) == 0 && !self.manyHooks_) return;
        place = at + 1;
    }
    // In component order, reading the bits afresh after each report: a report may add components
    // to the object, and they join this round; it may also put either object away.
    for (;;) {
        if (!self.IsActiveAndEnabled() || !other.IsActiveAndEnabled()) return;
        std::size_t at = place;
        if (place < kHookBits) {
            const auto ahead = static_cast<BoxCollider::HookBits>(hooks & ~(Bit(place) - 1u));
            at = ahead != 0 ? static_cast<std::size_t>(std::countr_zero(ahead)) : kHookBits;
        }
        if (at >= kHookBits && (!self.manyHooks_ || at >= self.gameObject().components().size())) return;
        place = at + 1;
        // The first is kept beside the bits, so a lasting contact need not fetch the list.
        const bool lead = !enter && at < kHookBits && (hooks & (Bit(at) - 1u)) == 0;
        Component* comp = lead ? self.stayLead_ : self.gameObject().components()[at].get();
        if (!comp->enabled) {
            // Switched off, it is not asked; if its kind has no such hook, it never will be.
            if (at < kHookBits && KnownSilent(*comp, enter)) Silence(self, at, enter);
            continue;
        }
        bool silent;
        if constexpr (enter) {
            comp->OnTriggerEnter(other);
            silent = comp->noTriggerEnter_;
        } else {
            comp->OnTriggerStay(other);
            silent = comp->noTriggerStay_;
        }
        if (silent && at < kHookBits) Silence(self, at, enter);
    }
}

bool Physics::KnownSilent(const Component& component, bool enter) const {
    const std::type_info& kind = typeid(component);
    for (const std::type_info* known : silentKinds_[enter ? 0 : 1])
        if (*known == kind) return true;
    return false;
}

void Physics::Silence(BoxCollider& collider, std::size_t place, bool enter) {
    const auto& comps = collider.gameObject().components();
    const Component& quiet = *comps[place];
    // A hook left alone is the base's, which every component of that kind shares.
    if (!KnownSilent(quiet, enter)) silentKinds_[enter ? 0 : 1].push_back(&typeid(quiet));
    BoxCollider::HookBits& hooks = enter ? collider.enterHooks_ : collider.stayHooks_;
    hooks = static_cast<BoxCollider::HookBits>(hooks & ~Bit(place));
    if (!enter)
        collider.stayLead_ = hooks == 0 ? nullptr : comps[static_cast<std::size_t>(std::countr_zero(hooks))].get();
}

}  // namespace hexfront
