/*
 * Loads a scene with a steady, repeating show of feedback effects while a switch is on.
 * AddCrowdEffects finds the camera and canvas and hangs a driver component in the engine; the
 * driver collects the soldiers and tiles once, then starts effects on them by frame number.
 * Effects already started keep being updated when the switch goes off, so they can play out.
 */
#include "bench/render/CrowdEffects.h"

#include <memory>
#include <vector>

#include "feedback/Banner.h"
#include "feedback/CameraMotion.h"
#include "feedback/Confetti.h"
#include "feedback/Flashes.h"
#include "feedback/FloatingTexts.h"
#include "feedback/SparkStyles.h"
#include "feedback/Sparks.h"
#include "feedback/TileTouches.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/ui/UICanvas.h"

namespace hexfront {

namespace {

class EffectsDriver : public Component {
public:
    // Must run before the first Update, which uses the effect pointers unchecked. The scan comes
    // before any effect is made, so the engine's object list does not grow under the loop and the
    // effects' own meshes are not picked up.
    void Build(Camera& camera, GameObject* canvas) {
        Engine& e = engine();
        for (const auto& o : e.objects()) {
            for (const auto& c : o->components())
                if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                    if (mr->mesh == MeshKind::Soldier) soldiers.push_back(o.get());
                    if (mr->mesh == MeshKind::HexPrism) tiles.push_back(mr);
                }
        }
        GameObject* world = e.CreateObject("Effects", &gameObject());
        sparks = std::make_unique<Sparks>(e, world, 32);
        floats = std::make_unique<FloatingTexts>(e, world, 8);
        touches = std::make_unique<TileTouches>(e, world, 6);
        flashes = std::make_unique<Flashes>(e, world, canvas, camera);
        shake = std::make_unique<CameraMotion>(e, camera);
        banner = std::make_unique<Banner>(e, canvas, camera);
        confetti = std::make_unique<Confetti>(e, canvas, camera, 70);
    }

    void Update() override {
        // Off stops new effects only.
        if (!onOff.playing) {
            UpdateRunning();
            return;
        }
        Engine& e = engine();
        Random& random = e.cosmeticRandom();
        // The periods below count the engine's frames, not frames since switching on; all of them
        // fall together every 720 frames.
        const std::int64_t frame = e.frame();
        if (!soldiers.empty()) {
            // Each burst draws its soldier anew, so one soldier may be hit twice in a frame; odd
            // bursts take the other spark style.
            for (int i = 0; i < kHitSparksPerFrame; ++i) {
                GameObject* s = soldiers[static_cast<std::size_t>(random.Range(0, static_cast<int>(soldiers.size())))];
                sparks->Burst(s->WorldPosition() + Vec3{0.0f, 0.6f, 0.0f}, HitSparks(i % 2 == 1));
            }
            // Frames 0 and 48 show "x2", frames 24 and 72 show "-5".
            if (frame % 24 == 0) floats->Show(frame % 48 == 0 ? "x2" : "-5", soldiers[0]->WorldPosition() + Vec3{0, 2, 0},
                                               {1.0f, 0.85f, 0.25f, 1.0f}, 0.75f);
        }
        if (!tiles.empty() && frame % 18 == 0) {
            MeshRenderer* t = tiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(tiles.size())))];
            // Presses and shakes alternate: frame 36 presses, frame 54 shakes.
            if (frame % 36 == 0)
                touches->Press(t->gameObject(), *t, nullptr);
            else
                touches->Shake(t->gameObject(), *t, nullptr);
        }
        if (frame % 180 == 0) {
            const Vec3 at{-1.75f, 0.3f, 13.5f};
            flashes->Flash(at, false);
            sparks->Burst(at, BlastDebris());
            shake->Shake(0.32f);
        }
        if (frame % 240 == 0) banner->Show("Stage clear!");
        if (frame % 360 == 0) confetti->Launch();
        // Comes last, so an effect started above gets its first update in the same frame.
        UpdateRunning();
    }

    void UpdateRunning() {
        touches->Update();
        floats->Update();
        flashes->Update();
        shake->Update();
        banner->Update();
        confetti->Update();
    }

    CrowdEffectsSwitch onOff;
    std::vector<GameObject*> soldiers;  // owned by the engine
    // Owned by their objects; filled once by Build and not refreshed, so the tiles must outlive
    // the driver's use of them.
    std::vector<MeshRenderer*> tiles;
    std::unique_ptr<Sparks> sparks;
    std::unique_ptr<FloatingTexts> floats;
    std::unique_ptr<TileTouches> touches;
    std::unique_ptr<Flashes> flashes;
    std::unique_ptr<CameraMotion> shake;
    std::unique_ptr<Banner> banner;
    std::unique_ptr<Confetti> confetti;
};

}  // namespace

// The returned switch lives inside the driver, so the reference holds only as long as that
// component does.
CrowdEffectsSwitch& AddCrowdEffects(Engine& engine) {
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    for (const auto& o : engine.objects()) {
        if (!camera) camera = o->GetComponent<Camera>();
        if (!canvas && o->GetComponent<UICanvas>()) canvas = o.get();
    }
    auto* driver = engine.CreateObject("Effects Driver")->AddComponent<EffectsDriver>();
    // Without a camera nothing is built and the effect pointers stay null, hence the driver is
    // disabled.
    if (camera) driver->Build(*camera, canvas);
    else driver->enabled = false;
    return driver->onOff;
}

}  // namespace hexfront
