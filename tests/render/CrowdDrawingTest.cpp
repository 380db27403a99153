// How big crowds are drawn, without a GPU: which soldiers take the full figure, the simpler one
// or a sprite; when the picture drops to a lower resolution and comes back; and the lists of
// drawable components the renderer walks instead of the whole scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/TextLabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "render/DrawLists.h"
#include "render/FigureDetail.h"
#include "render/Mat4.h"
#include "render/SoldierFigures.h"

namespace hexfront {
namespace {

// A camera at the origin looking along +z, as a phone's portrait picture 2400 pixels tall.
Mat4 Looking() {
    return ViewProjection({0, 0, 0}, Quat::Identity(), 60.0f, 0.45f, 0.3f, 200.0f);
}
constexpr float kPixelsTall = 2400.0f;

TEST(FigureDetail, AFigureShrinksWithDistanceAndIsNothingBehindTheCamera) {
    const Mat4 vp = Looking();
    const float near = FigurePixels(vp, {0, -0.5f, 10}, 1.0f, kPixelsTall);
    const float far = FigurePixels(vp, {0, -0.5f, 20}, 1.0f, kPixelsTall);
    // 1 unit at 10 units with a 60 degree view: 1 / (2 tan 30 * 10) of the height.
    EXPECT_NEAR(near, kPixelsTall / (2.0f * std::tan(0.5236f) * 10.0f), 1.0f);
    EXPECT_NEAR(far, near / 2.0f, 1.0f);
    EXPECT_EQ(FigurePixels(vp, {0, 0, -5}, 1.0f, kPixelsTall), 0.0f);
}

TEST(FigureDetail, HeightsRiseOnlyPastASmallCrowd) {
    const FigureDetail d;
    struct Case {
        int figures;
        float rise;
    };
    for (Case c : {Case{0, 1.0f}, Case{d.smallCrowd, 1.0f}, Case{d.smallCrowd * 2, 2.0f},
                   Case{d.smallCrowd * 10, 10.0f}}) {
        const FigureDetail::Heights h = d.For(c.figures);
        EXPECT_FLOAT_EQ(h.full, d.fullFrom * c.rise) << c.figures;
        EXPECT_FLOAT_EQ(h.mesh, d.meshFrom * c.rise) << c.figures;
    }
    const FigureDetail::Heights h = d.For(0);
    EXPECT_EQ(h.LevelOf(h.full), FigureLevel::Full);
    EXPECT_EQ(h.LevelOf(h.full - 0.5f), FigureLevel::Simple);
    EXPECT_EQ(h.LevelOf(h.mesh - 0.5f), FigureLevel::Sprite);
}

// The resolution drops as a crowd passes each step and comes back only once it is a fifth
// smaller, so a battle losing soldiers one by one does not flip between two resolutions.
TEST(CrowdResolution, StepsDownWithTheCrowdAndBackWithAMargin) {
    CrowdResolution r;
    const auto& s = CrowdResolution::kSteps;
    struct Case {
        int figures;
        float share;
    };
    const std::vector<Case> battle = {
        {100, 1.0f},
        {s[0].crowd, 1.0f},
        {s[0].crowd + 1, s[0].share},
        {s[1].crowd + 1, s[1].share},
        {s[1].crowd, s[1].share},              // a few fewer: stays
        {s[1].crowd * 4 / 5, s[1].share},      // a fifth fewer exactly: stays
        {s[1].crowd * 4 / 5 - 1, s[0].share},  // fewer still: one step up
        {s[0].crowd * 4 / 5 - 1, 1.0f},
        {5000, s[1].share},  // a jump passes both steps at once
        {0, 1.0f},
    };
    for (const Case& c : battle)
        EXPECT_FLOAT_EQ(r.Update(c.figures), c.share) << c.figures << " figures";
}

struct CrowdScene {
    Engine engine{1};
    Material blue{"Blue", {0.2f, 0.4f, 1.0f, 1.0f}, MaterialLook::Glossy};
    std::vector<GameObject*> soldiers;

    // n soldiers in a row across the view at distance z, running.
    void AddRow(int n, float z) {
        for (int i = 0; i < n; ++i) {
            GameObject* o = engine.CreateObject("Soldier");
            o->SetLocalPosition({static_cast<float>(i - n / 2) * 0.01f, -0.5f, z});
            o->SetLocalRotation(Quat::FromYawDegrees(90.0f));
            o->AddComponent<MeshRenderer>(MeshKind::Soldier, &blue);
            o->AddComponent<Animator>()->SetBool("Run", true);
            soldiers.push_back(o);
        }
    }
    // One frame of figures, as the renderer collects them.
    void Collect(SoldierFigures& f) {
        const DrawLists& lists = engine.System<DrawLists>();
        f.Begin(Looking(), kPixelsTall, lists);
        for (std::size_t i = 0; i < lists.meshes().size(); ++i)
            f.Add(lists.meshes()[i]->gameObject(), *lists.meshes()[i], i);
    }
};

TEST(SoldierFigures, ASmallCrowdNearByIsDrawnInFullAndABigOneAsSprites) {
    CrowdScene small;
    small.AddRow(50, 10.0f);  // 208 pixels tall
    SoldierFigures f;
    small.Collect(f);
    EXPECT_EQ(f.full.size(), 50u);
    EXPECT_TRUE(f.simple.empty() && f.sprites.empty());
    // A figure keeps its pose and its colour.
    EXPECT_FLOAT_EQ(f.full[0].params[0], 1.0f);
    EXPECT_FLOAT_EQ(f.full[0].color.b, 1.0f);

    CrowdScene big;
    big.AddRow(3000, 20.0f);  // 104 pixels tall
    SoldierFigures g;
    big.Collect(g);  // the first frame sorts by the last one's crowd: none
    EXPECT_EQ(g.full.size(), 3000u);
    big.Collect(g);
    EXPECT_EQ(g.sprites.size(), 3000u);
    const SpriteInstance& s = g.sprites[0];
    EXPECT_FLOAT_EQ(s.z, 20.0f);
    EXPECT_NEAR(s.forwardX, 1.0f, 1e-5f);  // turned a quarter to the right
    EXPECT_NEAR(s.forwardZ, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s.pose, 1.0f);
    EXPECT_FLOAT_EQ(s.look, static_cast<float>(static_cast<int>(MaterialLook::Glossy)));

    // Where sprites cannot be drawn they come back as the simpler figure, standing as they were.
    g.SpritesAsMeshes();
    ASSERT_EQ(g.simple.size(), 3000u);
    EXPECT_NEAR(g.simple[0].model.at(2, 3), 20.0f, 1e-5f);
    EXPECT_NEAR(g.simple[0].model.at(0, 2), 1.0f, 1e-5f);  // its forward axis along +x
}

TEST(SoldierFigures, AFigureFarOffIsSimplerThanOneNearBy) {
    CrowdScene scene;
    scene.AddRow(1, 10.0f);   // 208 pixels
    scene.AddRow(1, 180.0f);  // 12 pixels
    scene.AddRow(1, 400.0f);  // 5 pixels
    SoldierFigures f;
    scene.Collect(f);
    EXPECT_EQ(f.full.size(), 1u);
    EXPECT_EQ(f.simple.size(), 1u);
    EXPECT_EQ(f.sprites.size(), 1u);
}

TEST(SoldierFigures, ACheerIsSeenAsSoonAsTheAnimatorSaysSo) {
    CrowdScene scene;
    scene.AddRow(1, 10.0f);
    SoldierFigures f;
    scene.Collect(f);
    EXPECT_FLOAT_EQ(f.full[0].params[0], 1.0f);
    scene.soldiers[0]->GetComponent<Animator>()->SetBool("Win", true);
    scene.Collect(f);
    EXPECT_FLOAT_EQ(f.full[0].params[0], 2.0f);
}

// A pool cut back after a huge crowd frees soldiers between frames: they leave the lists, and
// the looks kept by a mesh's place are not handed to the soldiers that move up into it.
TEST(DrawLists, ReleasedSoldiersLeaveTheListsAndTheRestKeepTheirOwnLooks) {
    CrowdScene big;
    big.AddRow(3000, 20.0f);
    GameObject* cheering = big.soldiers.front();
    cheering->GetComponent<Animator>()->SetBool("Win", true);
    cheering->AddComponent<TextLabel>();
    SoldierFigures f;
    big.Collect(f);
    big.Collect(f);  // sprites from now on
    ASSERT_EQ(f.sprites.size(), 3000u);
    EXPECT_FLOAT_EQ(f.sprites[0].pose, 2.0f);

    big.engine.Release(cheering);
    big.engine.StepFrame();
    const DrawLists& lists = big.engine.System<DrawLists>();
    ASSERT_EQ(lists.meshes().size(), 2999u);
    EXPECT_EQ(&lists.meshes()[0]->gameObject(), big.soldiers[1]);
    EXPECT_TRUE(lists.labels().empty());
    for (int frame = 0; frame < SoldierFigures::kSpriteRefresh; ++frame) {
        big.Collect(f);
        ASSERT_EQ(f.sprites.size(), 2999u);
        EXPECT_FLOAT_EQ(f.sprites[0].pose, 1.0f) << "frame " << frame;
    }
}

// Labels and the interface are painted in the order of their objects, each object once, even
// when a component comes to an older object later; systems made late hear of the earlier ones.
TEST(DrawLists, KeepsLabelsAndTheInterfaceInTheOrderOfTheirObjects) {
    Engine engine(1);
    GameObject* first = engine.CreateObject("First");
    GameObject* second = engine.CreateObject("Second");
    second->AddComponent<TextLabel>();
    second->AddComponent<TextLabel>();  // a second label on the same object is not listed
    second->AddComponent<UIPanel>();
    second->AddComponent<UIText>("x", 10.0f);
    const DrawLists& lists = engine.System<DrawLists>();
    first->AddComponent<TextLabel>();
    first->AddComponent<UIPanel>();
    GameObject* third = engine.CreateObject("Third");
    third->AddComponent<MeshRenderer>(MeshKind::Box, nullptr);

    ASSERT_EQ(lists.labels().size(), 2u);
    EXPECT_EQ(&lists.labels()[0]->gameObject(), first);
    EXPECT_EQ(&lists.labels()[1]->gameObject(), second);
    ASSERT_EQ(lists.interfaceObjects().size(), 2u);
    EXPECT_EQ(lists.interfaceObjects()[0], first);
    EXPECT_EQ(lists.interfaceObjects()[1], second);
    ASSERT_EQ(lists.meshes().size(), 1u);
    EXPECT_EQ(&lists.meshes()[0]->gameObject(), third);
}

}  // namespace
}  // namespace hexfront
