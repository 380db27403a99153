#include "platform/Engine.h"

#include <algorithm>
#include <iterator>

namespace hexfront {

Engine::Engine(std::int64_t seed) : random_(seed), cosmeticRandom_(seed ^ 0x5eed) {}

Engine::~Engine() = default;

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->id_ = objects_.size() - 1;
    if (parent) o->SetParent(parent);
    return o;
}

void Engine::RegisterComponent(Component* component) {
    component->order_ = components_.size();
    components_.push_back(component);
    unstarted_.push_back(component);
    // Systems made during these calls hear of this component through their catch-up.
    const std::size_t listening = listeners_.size();
    for (std::size_t i = 0; i < listening; ++i) listeners_[i]->OnComponentAdded(*component);
}

void Engine::CatchUp(EngineSystem& system) {
    // Components added during the catch-up are announced to this system by RegisterComponent.
    const std::size_t known = components_.size();
    listeners_.push_back(&system);
    for (std::size_t i = 0; i < known; ++i) system.OnComponentAdded(*components_[i]);
}

void Engine::StepFrame() {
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
    const std::size_t count = unstarted_.size();
    startedNow_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
            startedNow_.push_back(c);
        }
    }
    if (!startedNow_.empty()) {
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
        // Both lists are in creation order; merging keeps the hooks in that order.
        merged_.clear();
        std::merge(updaters_.begin(), updaters_.end(), startedNow_.begin(), startedNow_.end(),
                   std::back_inserter(merged_),
                   [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        updaters_.swap(merged_);
    }
    bool idle = false;
    const std::size_t updating = updaters_.size();
    for (std::size_t i = 0; i < updating; ++i) {
        Component* c = updaters_[i];
        if (!c->IsActiveAndEnabled()) continue;
        c->Update();
        idle = idle || c->noUpdate_;
    }
    if (idle) std::erase_if(updaters_, [](const Component* c) { return c->noUpdate_; });

    // 5. Timed routines and delayed calls.
    scheduler_.RunDue(frame_);

    // 6. Tweens.
    tweens_.Advance(frame_);
}

void Engine::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) StepFrame();
}

void Engine::RunSeconds(double seconds) { RunFrames(Scheduler::FramesFor(seconds)); }

}  // namespace hexfront
