#include "platform/Engine.h"

#include <algorithm>
#include <iterator>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ScratchVector.h"

namespace hexfront {

Engine::Engine(std::int64_t seed) : seed_(seed), random_(seed), cosmeticRandom_(seed ^ 0x5eed) {}

Engine::~Engine() = default;

void ObjectRelease::operator()(GameObject* object) const {
    Engine& engine = object->engine();
    object->~GameObject();
    engine.objectArena_.Give(object);
}

void* Engine::ComponentRoom(const std::type_info& kind, std::size_t size, std::size_t align) {
    for (KindArena& k : componentArenas_)
        if (*k.kind == kind) return k.arena->Take();
    componentArenas_.push_back({&kind, std::make_unique<SlotArena>(size, align)});
    return componentArenas_.back().arena->Take();
}

void Engine::GiveComponentRoom(const std::type_info& kind, void* room) {
    // Room of a kind is only ever given back to the arena it was taken from.
    for (KindArena& k : componentArenas_)
        if (*k.kind == kind) return k.arena->Give(room);
}

std::size_t Engine::SceneBytes() const {
    std::size_t bytes = objectArena_.Bytes() + listArena_.Bytes();
    for (const KindArena& k : componentArenas_) bytes += k.arena->Bytes();
    return bytes;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    void* room = objectArena_.Take();
    objects_.emplace_back(new (room) GameObject(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->id_ = objectsMade_++;
    ++sceneVersion_;
    if (parent) o->SetParent(parent);
    return o;
}

void Engine::RegisterComponent(Component* component, bool frameHooks) {
    component->order_ = componentsMade_++;
    ++sceneVersion_;
    if (frameHooks) {
        component->listed_ = true;
        unstarted_.push_back({component->order_, component});
    } else {
        component->started_ = true;
        component->noUpdate_ = true;
    }
    // Systems made during these calls hear of this component through their catch-up.
    const std::size_t listening = listeners_.size();
    for (std::size_t i = 0; i < listening; ++i) listeners_[i]->OnComponentAdded(*component);
}

void Engine::CatchUp(EngineSystem& system) {
    // The engine keeps no list of every component (a crowd's worth of pointers only a new system
    // would read): they are gathered from the objects and put in creation order. Components
    // added during the catch-up are announced to this system by RegisterComponent.
    std::vector<Component*> known;
    for (const auto& o : objects_)
        for (const auto& c : o->components_) known.push_back(c.get());
    std::sort(known.begin(), known.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    listeners_.push_back(&system);
    for (Component* c : known) system.OnComponentAdded(*c);
}

void Engine::Reenter(Component* component) {
    if (component->listed_ || component->noUpdate_) return;
    component->listed_ = true;
    (component->started_ ? updateComebacks_ : startComebacks_).push_back({component->order_, component});
}

void Engine::Admit(std::vector<Listed>& list, std::vector<Listed>& comers) { MergeComersInPlace(list, comers); }

void Engine::JoinSweep(std::vector<Listed>& list, std::size_t from, std::size_t& count,
                       std::vector<Listed>& comeback, std::uint64_t cursor) {
    std::sort(comeback.begin(), comeback.end());
    auto ahead = std::partition_point(comeback.begin(), comeback.end(),
                                      [cursor](const Listed& e) { return e.order < cursor; });
    behind_.insert(behind_.end(), comeback.begin(), ahead);
    const std::size_t joining = static_cast<std::size_t>(comeback.end() - ahead);
    if (joining > 0) {
        // Components added during the visit stay behind the ones still to visit: they move back
        // by the number joining, and the joining merge into the room they leave.
        const std::size_t added = list.size() - count;
        ReserveByEighths(list, list.size() + joining);
        list.resize(list.size() + joining);
        std::move_backward(list.begin() + static_cast<std::ptrdiff_t>(count),
                           list.begin() + static_cast<std::ptrdiff_t>(count + added), list.end());
        MergeIntoRoom(list, from, count, ahead, comeback.end());
        count += joining;
    }
    comeback.clear();
}

template <class Visit>
void Engine::Sweep(std::vector<Listed>& list, std::vector<Listed>& comeback, Visit visit) {
    behind_.clear();
    std::size_t count = list.size();  // components added during the visit wait for the next one
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Listed e = list[i];
        if (visit(e.component)) list[kept++] = e;
        if (!comeback.empty()) JoinSweep(list, i + 1, count, comeback, e.order);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
    Admit(list, behind_);
}

void Engine::StepFrame() {
    FreeReleased();  // given between frames
    ++frame_;
    scheduler_.SetFrame(frame_);
    tweens_.SetFrame(frame_);

    // 1. Fixed steps of 1/50 s whose time has come: step k is due at k/50 s.
    while ((fixedSteps_ + 1) * 6 <= frame_ * 5) {
        ++fixedSteps_;
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(kFixedSeconds);
    }

    // 2. Input.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ProcessInput();

    // 3. Start hooks, 4. per-frame hooks; components added meanwhile wait for the next frame.
    // Started components go straight to the comebacks of the per-frame list, in creation order.
    Admit(unstarted_, startComebacks_);
    std::size_t started = 0;
    Sweep(unstarted_, startComebacks_, [this, &started](Component* c) {
        if (!c->inActiveObject_) {
            c->listed_ = false;
            return false;
        }
        if (!c->enabled) return true;
        c->started_ = true;
        c->Start();
        updateComebacks_.push_back({c->order_, c});
        ++started;
        return false;
    });
    // A burst of new components (a level being made, a crowd's first spawn) leaves the list of
    // those to start empty and large until the next burst, which may be long in coming, and the
    // comebacks as large as the burst, where later frames bring back a few at a time: the room
    // of both goes back. (A steady frame starts nothing, so it never lets go of room it uses.)
    if (unstarted_.empty() && unstarted_.capacity() > kKeptListRoom) std::vector<Listed>().swap(unstarted_);
    Admit(updaters_, updateComebacks_);
    if (started > kKeptListRoom) std::vector<Listed>().swap(updateComebacks_);
    Sweep(updaters_, updateComebacks_, [](Component* c) {
        if (!c->inActiveObject_) {
            c->listed_ = false;
            return false;
        }
        if (!c->enabled) return true;
        c->Update();
        if (!c->noUpdate_) return true;
        c->listed_ = false;
        return false;
    });

    // 5. Timed routines and delayed calls.
    scheduler_.RunDue(frame_);

    // 6. Tweens.
    tweens_.Advance(frame_);

    FreeReleased();
}

void Engine::Release(GameObject* object) {
    if (!object || object->released_) return;
    releasing_.push_back(object);
}

void Engine::FreeReleased() {
    if (releasing_.empty()) return;
    // Every object below a released one goes with it.
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> holders;  // of the released objects, staying
    for (GameObject* root : releasing_) {
        if (root->released_) continue;
        if (root->parent_ && !root->parent_->released_) holders.push_back(root->parent_);
        const std::size_t first = doomed.size();
        root->released_ = true;
        doomed.push_back(root);
        for (std::size_t i = first; i < doomed.size(); ++i)
            for (GameObject* child : doomed[i]->children_) {
                child->released_ = true;
                doomed.push_back(child);
            }
    }
    releasing_.clear();
    for (GameObject* o : doomed)
        for (const auto& c : o->components_) c->released_ = true;

    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    for (GameObject* holder : holders)
        std::erase_if(holder->children_, [](const GameObject* child) { return child->released_; });
    for (EngineSystem* system : listeners_) system->OnComponentsReleased();
    tweens_.ForgetReleased();
    auto gone = [](const Listed& e) { return e.component->released_; };
    for (auto* list : {&unstarted_, &updaters_, &startComebacks_, &updateComebacks_}) std::erase_if(*list, gone);
    std::erase_if(objects_, [](const auto& o) { return o->released_; });
    for (GameObject* holder : holders) holder->children_.shrink_to_fit();
    ShrinkAll(objects_, unstarted_, updaters_, startComebacks_, updateComebacks_, behind_);
    ++sceneVersion_;
#if defined(__GLIBC__)
    // Freed pages go back to the system, so a phone's memory is what the game still holds.
    ::malloc_trim(0);
#endif
}

void Engine::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) StepFrame();
}

void Engine::RunSeconds(double seconds) { RunFrames(Scheduler::FramesFor(seconds)); }

}  // namespace hexfront
