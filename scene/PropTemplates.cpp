/*
 * Wraps the building of each prop in a Prefab, so calling a template function creates nothing; the
 * objects appear when the stored function runs with an engine and a parent. The two charges go
 * through one helper and differ only in name, mesh, material and wire points.
 */
#include "scene/PropTemplates.h"

#include "board/Tnt.h"
#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "scene/BoardMaterials.h"

namespace hexfront {

namespace {

// The wire points are children of the prop, so they move with it. Tnt receives them and the line
// only after it has been added, so its constructor cannot use them.
Tnt* MakeCharge(Engine& engine, GameObject* parent, const char* name, MeshKind mesh,
                const Material* material, Vec3 outPoint, Vec3 inPoint) {
    GameObject* prop = engine.CreateObject(name, parent);
    prop->AddComponent<MeshRenderer>(mesh, material);
    auto* line = prop->AddComponent<LineRenderer>(2);
    GameObject* out = engine.CreateObject("OutPoint", prop);
    out->SetLocalPosition(outPoint);
    GameObject* in = engine.CreateObject("Inpoint", prop);
    in->SetLocalPosition(inPoint);
    auto* tnt = prop->AddComponent<Tnt>();
    tnt->OutPoint = out;
    tnt->Inpoint = in;
    tnt->lineRenderer = line;
    return tnt;
}

}  // namespace

Prefab<GameObject> MysteryBoxTemplate(BoardMaterials& materials) {
    return Prefab<GameObject>([&materials](Engine& engine, GameObject* parent) {
        GameObject* box = engine.CreateObject("MysteryBox", parent);
        box->AddComponent<MeshRenderer>(MeshKind::MysteryBox, &materials.MysteryBoxMat);
        return box;
    });
}

Prefab<Tnt> TntTemplate(BoardMaterials& materials) {
    return Prefab<Tnt>([&materials](Engine& engine, GameObject* parent) {
        return MakeCharge(engine, parent, "TNT", MeshKind::TntCharge, &materials.TntMat,
                          PropLayout::kTntOutPoint, PropLayout::kTntInPoint);
    });
}

// Here the wire's in point (0.65) lies above its out point (0.45), the reverse of the TNT charge
// (0.5 and 0.75).
Prefab<Tnt> DynamiteTemplate(BoardMaterials& materials) {
    return Prefab<Tnt>([&materials](Engine& engine, GameObject* parent) {
        return MakeCharge(engine, parent, "Dynamite", MeshKind::Dynamite, &materials.DynamiteMat,
                          PropLayout::kDynamiteOutPoint, PropLayout::kDynamiteInPoint);
    });
}

}  // namespace hexfront
