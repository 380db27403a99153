#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace hexfront {
namespace {

TEST(MeshRenderer, KeepsAnyNumberOfMaterialSlotsAndSlotZeroIsItsMaterial) {
    const Material a{"A", {1.0f, 0.0f, 0.0f, 1.0f}}, b{"B", {0.0f, 1.0f, 0.0f, 1.0f}},
        c{"C", {0.0f, 0.0f, 1.0f, 1.0f}};
    struct Case {
        std::vector<const Material*> slots;
    };
    const Case cases[] = {{{}}, {{&a}}, {{&a, nullptr}}, {{&b, &c}}, {{&a, &b, &c}}, {{&c, &b, &a, &b}}};
    Engine engine;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slots.size());
        auto* r = engine.CreateObject("r")->AddComponent<MeshRenderer>(MeshKind::Box, &c);
        r->SetMaterials({&b, &b, &b});  // a renderer going back from more slots to fewer
        switch (k.slots.size()) {
            case 0: r->SetMaterials({}); break;
            case 1: r->SetMaterials({k.slots[0]}); break;
            case 2: r->SetMaterials({k.slots[0], k.slots[1]}); break;
            case 3: r->SetMaterials({k.slots[0], k.slots[1], k.slots[2]}); break;
            default: r->SetMaterials({k.slots[0], k.slots[1], k.slots[2], k.slots[3]}); break;
        }
        EXPECT_EQ(std::vector<const Material*>(r->materials().begin(), r->materials().end()), k.slots);
        EXPECT_EQ(r->material(), k.slots.empty() ? nullptr : k.slots[0]);
        // A new slot-0 material replaces the first slot, or makes it when there is none.
        r->SetMaterial(&a);
        std::vector<const Material*> after = k.slots;
        if (after.empty()) after.push_back(nullptr);
        after[0] = &a;
        EXPECT_EQ(std::vector<const Material*>(r->materials().begin(), r->materials().end()), after);
        // A private copy is slot 0 from then on, the other slots as they were.
        Material& own = r->InstanceMaterial();
        EXPECT_EQ(r->material(), &own);
        EXPECT_EQ(own.name, "A (Instance)");
        EXPECT_EQ(r->materials().size(), after.size());
    }
}

}  // namespace
}  // namespace hexfront
