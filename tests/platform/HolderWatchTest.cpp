// A holder's version changes exactly when the holder or an object above it was moved, turned,
// scaled or given another parent, so systems may keep their pieces' world boxes until then.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HolderWatch.h"

namespace hexfront {
namespace {

TEST(HolderWatch, AVersionChangesWhenAnythingAboveThePiecesMoves) {
    struct Case {
        const char* what;
        void (*change)(GameObject& holder, GameObject& top, GameObject& other);
        bool changes;
    };
    const Case cases[] = {
        {"nothing moves", [](GameObject&, GameObject&, GameObject&) {}, false},
        {"the holder moves",
         [](GameObject& h, GameObject&, GameObject&) { h.localPosition.x += 1.0f; }, true},
        {"the top turns",
         [](GameObject&, GameObject& t, GameObject&) {
             t.localRotation = Quat::FromYawDegrees(90.0f);
         },
         true},
        {"the top grows", [](GameObject&, GameObject& t, GameObject&) { t.localScale.y = 2.0f; },
         true},
        {"the holder changes parent",
         [](GameObject& h, GameObject&, GameObject& o) { h.SetParent(&o); }, true},
        {"a zero turns negative",
         [](GameObject& h, GameObject&, GameObject&) { h.localPosition.z = -0.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        GameObject* top = engine.CreateObject("Top");
        GameObject* holder = engine.CreateObject("Holder", top);
        GameObject* other = engine.CreateObject("Other");
        HolderWatch watch;
        watch.NewPoll();
        const auto before = watch.VersionOf(*holder);
        c.change(*holder, *top, *other);
        // Within a poll the holder is compared once: the change shows from the next poll.
        EXPECT_EQ(watch.VersionOf(*holder), before);
        watch.NewPoll();
        EXPECT_EQ(watch.VersionOf(*holder) != before, c.changes);
    }
}

TEST(HolderWatch, AForgottenHolderMetAgainCountsAsMoved) {
    Engine engine;
    GameObject* holder = engine.CreateObject("Holder");
    GameObject* other = engine.CreateObject("Other");
    HolderWatch watch;
    watch.NewPoll();
    const auto first = watch.VersionOf(*holder);
    const auto otherFirst = watch.VersionOf(*other);
    watch.NewPoll();
    EXPECT_EQ(watch.VersionOf(*other), otherFirst);
    watch.ForgetUnasked();  // the holder was not asked for in this poll
    watch.NewPoll();
    EXPECT_NE(watch.VersionOf(*holder), first);
    EXPECT_EQ(watch.VersionOf(*other), otherFirst);
}

TEST(HolderWatch, AChainTooDeepToKeepIsNeverTakenAsStill) {
    Engine engine;
    GameObject* holder = engine.CreateObject("Root");
    for (int i = 0; i < 12; ++i) holder = engine.CreateObject("Link", holder);
    HolderWatch watch;
    watch.NewPoll();
    const auto first = watch.VersionOf(*holder);
    watch.NewPoll();
    EXPECT_NE(watch.VersionOf(*holder), first);
}

}  // namespace
}  // namespace hexfront
