// Engine: the context every game object lives in; owns the scene objects, the clock, the timed
// routines, the tweens, the random generators, the engine systems and the services.
//
// One frame, in this order, every time:
//   1. fixed physics steps that are due (each runs the fixed systems in order: agent movement,
//      then trigger contacts),
//   2. input of this frame,
//   3. start hooks of components not started yet,
//   4. per-frame hooks of active components, in creation order,
//   5. timed routines and delayed calls that are due, by due time then start order,
//   6. tweens and their completion callbacks.
// Drawing is up to the front end, after StepFrame. Frames are 1/60 s and physics steps 1/50 s of
// simulated time, whatever the real clock does, so the same seed and taps give the same game.
//
// Objects are made from templates and reused; the one way out is Release, for a pool that has
// grown far past what play needs: the objects are freed at the end of the frame, after every
// system has forgotten their components.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectNames.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/SlotArena.h"
#include "platform/Services.h"
#include "platform/Tweens.h"

namespace hexfront {

// A subsystem of the engine (physics, navigation, input, ...), made on first use.
class EngineSystem {
public:
    explicit EngineSystem(Engine& engine) : engine_(engine) {}
    virtual ~EngineSystem() = default;
    // Lower runs first within a fixed step: navigation moves agents before contacts are found.
    virtual int FixedOrder() const { return 0; }
    virtual void FixedStep(float /*dt*/) {}
    virtual void ProcessInput() {}
    // Every component added to the scene passes here once, in creation order (a system made
    // later first hears of all the existing ones), so a system keeps its own list of the types
    // it serves instead of rescanning the objects.
    virtual void OnComponentAdded(Component& /*component*/) {}
    // Objects are about to be freed: every component of theirs answers released(). A system
    // drops them from its lists here, keeping the order of the others.
    virtual void OnComponentsReleased() {}
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
};

class Engine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr float kFixedSeconds = 1.0f / 50.0f;

    explicit Engine(std::int64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scene objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject, ObjectRelease>>& objects() const { return objects_; }
    // Room for a component of this kind, in the kind's own arena; and given back.
    void* ComponentRoom(const std::type_info& kind, std::size_t size, std::size_t align);
    void GiveComponentRoom(const std::type_info& kind, void* room);
    // Frees the object and every object below it at the end of this frame (or, given between
    // frames, as the next one begins), all released objects in one go. Only for objects nothing
    // points at any more: no routine, tween target or event handler of another object may refer
    // to them. Objects made later never reuse an id.
    void Release(GameObject* object);
    // Bytes of the room the scene objects, their components and their lists of components live
    // in (the arenas' chunks).
    std::size_t SceneBytes() const;
    // Objects made so far, released ones included; it never goes down.
    std::uint64_t objectsMade() const { return objectsMade_; }
    // Changes whenever an object or component is made or objects are freed.
    std::uint64_t sceneVersion() const { return sceneVersion_; }

    // Clock.
    void StepFrame();
    void RunFrames(std::int64_t frames);
    void RunSeconds(double seconds);
    std::int64_t frame() const { return frame_; }
    double time() const { return static_cast<double>(frame_) * kFrameSeconds; }
    float deltaTime() const { return static_cast<float>(kFrameSeconds); }
    std::int64_t fixedSteps() const { return fixedSteps_; }

    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }

    // The game's shared generator (re-seeded by level creation from level 15 on).
    Random& random() { return random_; }
    // Cosmetic randomness that play never depends on, so it never shifts the game's draws.
    Random& cosmeticRandom() { return cosmeticRandom_; }
    // The seed the engine was made with.
    std::int64_t seed() const { return seed_; }

    Services& services() { return services_; }

    template <class T>
    T& System() {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systems_.push_back(std::move(made));
        std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) {
            return a->FixedOrder() < b->FixedOrder();
        });
        CatchUp(ref);
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    // A component with frame hooks joins the list of those to start; one without never joins
    // the frame lists, as if it had been started and had shown it has no per-frame hook.
    void RegisterComponent(Component* component, bool frameHooks);
    // Tells a new system of every component made before it, then lists it for the ones to come.
    void CatchUp(EngineSystem& system);
    // The component's object has just become active: it goes back on its frame list.
    void Reenter(Component* component);
    // A frame list entry; the order is kept beside the pointer so sorting and merging the lists
    // never reads the scattered components.
    struct Listed {
        std::uint64_t order;
        Component* component;
        friend bool operator<(const Listed& a, const Listed& b) { return a.order < b.order; }
    };
    // Visits a frame list in creation order, keeping the components visit() keeps; components
    // that come back meanwhile join this visit when their place is still ahead.
    template <class Visit>
    void Sweep(std::vector<Listed>& list, std::vector<Listed>& comeback, Visit visit);
    void JoinSweep(std::vector<Listed>& list, std::size_t from, std::size_t& count,
                   std::vector<Listed>& comeback, std::uint64_t cursor);
    // Merges entries (any order) into a list in creation order, and empties them.
    void Admit(std::vector<Listed>& list, std::vector<Listed>& comers);
    // Frees the objects given to Release: marks them, lets every system and the tweens forget
    // them, takes them off the frame lists and their holders, and deletes them.
    void FreeReleased();

    friend struct ObjectRelease;

    // The room every object and component lives in; declared first, so it goes last.
    SlotArena objectArena_{sizeof(GameObject), alignof(GameObject)};
    // The first rooms of the objects' component lists.
    SlotArena listArena_{ComponentList::kFirstRoomBytes, alignof(OwnedComponent)};
    ObjectNames names_;  // of every object; outlives them
    struct KindArena {
        const std::type_info* kind;
        std::unique_ptr<SlotArena> arena;
    };
    std::vector<KindArena> componentArenas_;  // one a kind of component
    std::vector<std::unique_ptr<GameObject, ObjectRelease>> objects_;
    // The frame loop's working lists, both in creation order: components not started yet, and
    // started ones with a per-frame hook. Pooled objects sit inactive for long stretches, so a
    // component whose object is inactive leaves its list at the next visit and comes back (at
    // its creation place) when the object is active again; a plain write of `enabled` is not
    // seen, so disabled components on active objects stay listed and are passed over.
    std::vector<Listed> unstarted_;
    // Entries of room the lists keep after a burst of new components.
    static constexpr std::size_t kKeptListRoom = 1024;
    std::vector<Listed> updaters_;
    std::vector<Listed> startComebacks_;   // waiting to rejoin unstarted_
    std::vector<Listed> updateComebacks_;  // waiting to rejoin updaters_
    std::vector<Listed> behind_;  // scratch: comebacks whose place a visit has passed
    std::vector<std::unique_ptr<EngineSystem>> systems_;  // by fixed order
    // The same systems in the order they were made; only grows, so a system made while a
    // component is being announced never hears of it twice.
    std::vector<EngineSystem*> listeners_;
    Scheduler scheduler_;
    Tweens tweens_;
    std::int64_t seed_ = 0;
    Random random_;
    Random cosmeticRandom_;
    Services services_;
    std::int64_t frame_ = 0;
    std::int64_t fixedSteps_ = 0;
    std::vector<GameObject*> releasing_;  // to be freed at the end of the frame; owned by objects_
    std::uint64_t objectsMade_ = 0;
    std::uint64_t componentsMade_ = 0;
    std::uint64_t sceneVersion_ = 0;
};

}  // namespace hexfront
