/*
 * Lays out a fixed stage once, then leaves the running to one small component per soldier.
 * BuildCrowdScene makes the materials first, because every mesh takes a pointer to one, then the
 * stage, the soldiers, the camera and the canvas. From then on each soldier's Circler moves and
 * turns it on every update, so the load grows with the number asked for while the stage stays the
 * same. The materials belong to the root object, which must outlive every renderer.
 */
#include "bench/render/CrowdScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIText.h"

namespace hexfront {

namespace {

// Materials live as long as the scene: kept by a component on the root object.
class MaterialBag : public Component {
public:
    // Held by pointer so that a growing vector moves only the pointers, and the addresses Make has
    // handed out stay good.
    std::vector<std::unique_ptr<Material>> owned;
    const Material* Make(std::string name, Color c, MaterialLook look = MaterialLook::Matte,
                         MaterialMark mark = MaterialMark::None) {
        owned.push_back(std::make_unique<Material>(Material{std::move(name), c, look, mark}));
        return owned.back().get();
    }
};

// Walks its soldier round a circle so every frame uploads moving instances.
class Circler : public Component {
public:
    Vec3 centre;
    float radius = 1.0f;
    float angle = 0.0f;
    float speed = 0.5f;
    void Update() override {
        // Scaled by the frame time, so a slow frame takes a longer step and the pace does not
        // depend on the frame rate.
        angle += speed * engine().deltaTime();
        GameObject& o = gameObject();
        o.SetLocalPosition(centre + Vec3{radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
        // At angle 0 a positive speed moves the soldier towards +z with yaw 0; a negative speed
        // moves it towards -z, so it needs the extra half turn to face the way it runs.
        o.SetLocalRotation(Quat::FromYawDegrees(-angle * 57.2958f + (speed > 0 ? 0.0f : 180.0f)));
    }
};

GameObject* Mesh(Engine& e, const char* name, MeshKind kind, const Material* m, Vec3 at, Vec3 scale) {
    GameObject* o = e.CreateObject(name);
    o->SetLocalPosition(at);
    o->SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(kind, m);
    return o;
}

}  // namespace

SceneRoots BuildCrowdScene(Engine& engine, int soldiers) {
    GameObject* root = engine.CreateObject("Crowd Bench");
    auto* bag = root->AddComponent<MaterialBag>();
    const Material* tile = bag->Make("Tile", {0.93f, 0.91f, 0.85f, 1.0f});
    const Material* blueTile = bag->Make("Blue Tile", {0.25f, 0.5f, 0.95f, 1.0f});
    const Material* redTile = bag->Make("Red Tile", {0.92f, 0.3f, 0.28f, 1.0f});
    const Material* gold = bag->Make("Gold", {1.0f, 0.8f, 0.2f, 1.0f}, MaterialLook::Glossy);
    const Material* green = bag->Make("Ground", {0.45f, 0.72f, 0.35f, 1.0f});
    // The sides' figures as the game's: glossy, the red ones marked (they wear a crest).
    const Material* blue = bag->Make("Blue", {0.2f, 0.45f, 1.0f, 1.0f}, MaterialLook::Glossy);
    const Material* red =
        bag->Make("Red", {0.95f, 0.25f, 0.22f, 1.0f}, MaterialLook::Glossy, MaterialMark::Striped);
    const Material* door = bag->Make("Iron", {0.45f, 0.47f, 0.52f, 1.0f}, MaterialLook::Glossy);

    // A stage of hex rows between two bases, like the game's.
    const float across = 1.75f;
    for (int row = 0; row < 8; ++row) {
        int count = row == 0 ? 3 : 5;
        for (int i = 0; i < count; ++i) {
            // Centres the row on x = 0, then shifts odd and even rows a quarter tile opposite
            // ways, so neighbouring rows lie half a tile apart. Row 1 starts at -2 * 1.75 + 0.4375
            // = -3.0625.
            float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * across +
                      (row % 2 ? across * 0.25f : -across * 0.25f);
            float z = 4.0f + static_cast<float>(row) * across * 0.87f;
            const Material* m = row < 2 ? blueTile : row > 5 ? redTile : tile;
            float h = (row == 2 && i % 2 == 0) ? 1.55f : 1.0f;
            GameObject* t = Mesh(engine, "Tile", MeshKind::HexPrism, m, {x, 0.0f, z}, {1.0f, h, 1.0f});
            if (row == 3 && i == 1) {
                GameObject* l = engine.CreateObject("Tile Label", t);
                l->SetLocalPosition({0.0f, 0.6f, 0.0f});
                l->AddComponent<TextLabel>()->text = "x2";
            }
            if (row == 4 && i == 3) {
                GameObject* l = engine.CreateObject("Tile Label", t);
                l->SetLocalPosition({0.0f, 0.6f, 0.0f});
                l->AddComponent<TextLabel>()->text = "-5";
            }
        }
    }
    Mesh(engine, "Blue Base", MeshKind::BaseTile, blueTile, {0, 0, 0}, {4.0f, 1.0f, 3.0f});
    Mesh(engine, "Red Base", MeshKind::BaseTile, redTile, {0, 0, 19.0f}, {4.0f, 1.0f, 3.0f});
    Mesh(engine, "Iron Door", MeshKind::Box, door, {0, 1.2f, 22.5f}, {5.0f, 2.4f, 0.4f});
    Mesh(engine, "Box", MeshKind::MysteryBox, gold, {1.75f, 0.5f, 12.0f}, {1, 1, 1});
    Mesh(engine, "TNT", MeshKind::TntCharge, red, {-1.75f, 0.5f, 13.5f}, {1, 1, 1});
    for (int gx = -6; gx <= 6; ++gx)
        for (int gz = -2; gz <= 14; ++gz) {
            // Keeps only columns 5 and 6 on either side, leaving the middle to the stage: 4
            // columns of 17 rows, 68 hexes.
            if (std::abs(gx) < 5) continue;
            // An odd negative gz has remainder -1, which still counts as true, so the half-tile
            // shift carries on below zero.
            Mesh(engine, "Ground", MeshKind::GroundHex, green,
                 {static_cast<float>(gx) * across + (gz % 2 ? across * 0.5f : 0.0f), -0.1f,
                  static_cast<float>(gz) * across * 0.87f},
                 {1, 1, 1});
        }
    GameObject* blast = engine.CreateObject("Blast");
    blast->SetLocalPosition({-2.0f, 0.6f, 13.0f});
    auto* fx = blast->AddComponent<ParticleEffect>();
    fx->Play();

    // Two crowds running round their bases.
    for (int n = 0; n < soldiers; ++n) {
        // Colours alternate, so an odd total gives blue the extra soldier; n = 6 and n = 7 both
        // get k = 3, the same place in their own crowds.
        bool isBlue = n % 2 == 0;
        int k = n / 2;
        GameObject* s = engine.CreateObject("Soldier");
        s->SetLocalScale({0.55f, 0.55f, 0.55f});
        s->AddComponent<MeshRenderer>(MeshKind::Soldier, isBlue ? blue : red);
        s->AddComponent<Animator>()->SetBool("Run", true);
        auto* c = s->AddComponent<Circler>();
        c->centre = {0.0f, isBlue ? 0.3f : 0.3f, isBlue ? 1.5f : 17.5f};
        // With the square root the crowd's area grows in step with k, which keeps it about evenly
        // dense: k = 100 runs at 1.7, k = 400 at 3.0.
        c->radius = 0.4f + 0.13f * std::sqrt(static_cast<float>(k));
        // About 137.5 degrees from one k to the next, so soldiers at nearly the same radius start
        // far apart; one speed for the whole side keeps that spacing.
        c->angle = static_cast<float>(k) * 2.39996f;
        c->speed = isBlue ? 0.6f : -0.6f;
    }
    for (int side = 0; side < 2; ++side) {
        GameObject* king = Mesh(engine, "King", MeshKind::Soldier, side ? red : blue,
                                {0.0f, 0.3f, side ? 17.5f : 1.5f}, {0.9f, 0.9f, 0.9f});
        // The crown is an object of its own, not a child of the king; it stays on his head because
        // neither has a Circler.
        Mesh(engine, "Crown", MeshKind::Crown, gold, {0.0f, 0.3f + 0.9f, side ? 17.5f : 1.5f}, {1.4f, 1.4f, 1.4f});
        GameObject* count = engine.CreateObject("Head Count", king);
        count->SetLocalPosition({0.0f, 2.2f, 0.0f});
        auto* label = count->AddComponent<TextLabel>();
        label->text = std::to_string(soldiers / 2);
        label->size = 0.7f;
    }

    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetLocalPosition({0.0f, 17.0f, -7.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->LookAt({0.0f, 0.0f, 9.5f});

    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<UICanvas>(1080.0f, 1920.0f);
    GameObject* title = engine.CreateObject("Title", canvas);
    title->SetLocalPosition({540.0f, 120.0f, 0.0f});
    title->AddComponent<UIText>(std::to_string(soldiers) + " SOLDIERS", 64.0f);
    return {camera, canvas, {}};
}

}  // namespace hexfront
