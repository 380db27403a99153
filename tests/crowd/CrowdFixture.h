// A small battlefield for the crowd tests: one open ground, a crowd controller with the real
// soldier template, rows of spawn points for each side, and counters on the four outcomes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Animator.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshSurface.h"
#include "platform/TextLabel.h"
#include "scene/SoldierTemplate.h"

namespace hexfront {

struct Battlefield {
    explicit Battlefield(std::int64_t seed = 7) : engine(seed) {
        GameObject* ground = engine.CreateObject("Ground");
        ground->AddComponent<NavMeshSurface>(Vec3{0.0f, 0.0f, 10.0f}, Vec3{24.0f, 0.1f, 40.0f});
        GameObject* holder = engine.CreateObject("CharacterController");
        crowd = holder->AddComponent<CharacterController>();
        SetUpCharacterController(*crowd, SceneSoldierMaterials(engine));
        crowd->WinAction.Add(this, "win", [this] {
            ++wins;
            crowd->OneWin = false;  // as the game controller does first
        });
        crowd->FailAction.Add(this, "fail", [this] { ++fails; });
        crowd->PauseTheExplosionAction.Add(this, "pause", [this] { ++pauses; });
        crowd->CheckPointFightStarted.Add(this, "roused", [this] { ++roused; });
    }

    // A block of spawn points, `perRow` across, 0.6 apart, from (x0, z0) towards +z.
    std::vector<GameObject*> Points(int count, float x0, float z0, int perRow = 8) {
        std::vector<GameObject*> points;
        for (int i = 0; i < count; ++i) {
            GameObject* p = engine.CreateObject("SpawnPoint");
            p->SetLocalPosition({x0 + 0.6f * static_cast<float>(i % perRow), 0.0f,
                                z0 + 0.6f * static_cast<float>(i / perRow)});
            points.push_back(p);
        }
        return points;
    }

    void SpawnBlue(int n) { crowd->StartCharacterActivitor(n, WhoEnum::bluePlayer, Points(n, -2.0f, 0.0f), nullptr); }
    // Red crowd and defenders of one stage, handed over at once.
    void SpawnRed(int n, int defenders = 0) {
        crowd->StartCharacterActivitor(n, WhoEnum::redPlayer, Points(n, -2.0f, 8.0f), nullptr);
        crowd->StartCharacterActivitor(defenders, WhoEnum::redPlayer, Points(defenders, -2.0f, 16.0f), nullptr);
        crowd->ChangeCurrentCharacters(n, defenders);
    }

    int ActiveSoldiers() const {
        int n = 0;
        for (const auto& o : engine.objects())
            if (auto* c = o->GetComponent<Character>(); c && o->ActiveInHierarchy()) ++n;
        return n;
    }

    // Runs frames until done() or the time is up; true when done() came true.
    template <class Done>
    bool RunUntil(double seconds, Done done) {
        for (std::int64_t f = 0; f < Scheduler::FramesFor(seconds); ++f) {
            engine.StepFrame();
            if (done()) return true;
        }
        return false;
    }

    Engine engine;
    CharacterController* crowd = nullptr;  // on its holder object; owned by the engine
    int wins = 0, fails = 0, pauses = 0, roused = 0;
};

}  // namespace hexfront
