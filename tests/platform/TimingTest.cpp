/*
 * Pins down the order in which scheduled routines, tweens and event handlers run. The routine and
 * tween tests drive an Engine by whole frames, 60 to the second, and check the state just before
 * and just after a due frame. The event tests need no engine: they raise an Event directly and
 * read what the handlers wrote to a log or a counter. Owners and targets are addresses of local
 * variables that serve as identities.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"

namespace hexfront {
namespace {

TEST(Routines, StoppingAnOwnersRoutinesSparesOtherOwnersAndCallsByName) {
    Engine engine;
    std::vector<std::string> log;
    int game = 0, crowd = 0;
    auto& s = engine.scheduler();
    // The same owner has one routine and one call by name, both due at 1.0 s. StopAllRoutines must
    // drop the first and leave the second.
    s.StartRoutine(&game, 1.0, [&] { log.push_back("game stop crowd"); });
    s.Invoke(&game, "Play3X", 1.0, [&] { log.push_back("game Play3X"); });
    s.StartRoutine(&crowd, 1.0, [&] { log.push_back("crowd multiply"); });
    s.StopAllRoutines(&game);
    EXPECT_TRUE(s.IsInvoking(&game, "Play3X"));
    engine.RunSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"game Play3X", "crowd multiply"}));
    EXPECT_EQ(s.Pending(), 0u);
}

TEST(Routines, RunByDueTimeThenStartOrderAndNeverInTheFrameTheyStart) {
    Engine engine;
    std::vector<std::string> log;
    auto& s = engine.scheduler();
    s.StartRoutine(&engine, 1.5, [&] { log.push_back("computer move"); });
    s.StartRoutine(&engine, 1.15, [&] { log.push_back("stop crowd"); });
    // Due at the same moment as the routine above, so only the order of starting can decide
    // between the two.
    s.Invoke(&engine, "later", 1.15, [&] { log.push_back("same time, started later"); });
    s.StartRoutine(&engine, 0.0, [&] { log.push_back("next frame"); });
    EXPECT_TRUE(log.empty());
    engine.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"next frame"}));
    // One frame has run already, so this stops at frame 68, the last one before both 1.15 s
    // entries are due.
    engine.RunFrames(67);  // 1.15 s is 69 frames
    EXPECT_EQ(log.size(), 1u);
    engine.StepFrame();
    EXPECT_EQ(log.size(), 3u);
    // From frame 69 this reaches frame 89, one short of the last routine.
    engine.RunFrames(20);  // 1.5 s is 90 frames
    EXPECT_EQ(log.size(), 3u);
    engine.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"next frame", "stop crowd", "same time, started later",
                                             "computer move"}));
}

TEST(Tweens, ALaterTweenOnTheSamePropertyLeavesTheEarlierOneRunning) {
    Engine engine;
    GameObject* tile = engine.CreateObject("tile");
    std::vector<std::string> done;
    engine.tweens().ScaleY(*tile, 1.55f, 0.5, [&] { done.push_back("rise"); });
    engine.RunFrames(10);
    // Starts at frame 10 and takes 15 frames, so it ends at frame 25 while the first tween runs on
    // to frame 30. From then on the first tween alone sets the scale, which is why 1.55 and not
    // 0.3 is left.
    engine.tweens().ScaleY(*tile, 0.3f, 0.25, [&] { done.push_back("claim"); });
    engine.RunFrames(15);
    EXPECT_EQ(done, (std::vector<std::string>{"claim"}));
    engine.RunFrames(4);
    EXPECT_EQ(done.size(), 1u);  // 0.5 s is 30 frames from the start
    engine.StepFrame();
    EXPECT_EQ(done, (std::vector<std::string>{"claim", "rise"}));
    EXPECT_FLOAT_EQ(tile->localScale().y, 1.55f);  // the earlier tween wrote last
    EXPECT_EQ(engine.tweens().Running(), 0);
}

// A candidate lowered and raised again in one frame must end raised, even when earlier tweens
// have finished and left room in the tween list.
TEST(Tweens, TweensEndingTogetherLeaveTheValueOfTheOneStartedLast) {
    Engine engine;
    GameObject* other = engine.CreateObject("other");
    GameObject* tile = engine.CreateObject("tile");
    engine.tweens().ScaleY(*other, 2.0f, 0.1);
    // Two finished tweens leave two free places. If the next pair filled them in reverse order,
    // the tween to 1.0 would write last and the tile would end lowered.
    engine.tweens().ScaleY(*other, 3.0f, 0.1);
    engine.RunFrames(10);
    ASSERT_EQ(engine.tweens().Running(), 0);
    engine.tweens().ScaleY(*tile, 1.0f, 0.5);
    engine.tweens().ScaleY(*tile, 1.55f, 0.5);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(tile->localScale().y, 1.55f);
}

TEST(Tweens, EaseOutQuadStartsFastAndEndsOnTheTarget) {
    EXPECT_FLOAT_EQ(Tweens::Apply(Ease::OutQuad, 0.0f), 0.0f);
    // The curve is 1 - (1 - t) squared: at half time 1 - 0.25 = 0.75, so the coin below stands at
    // 7.5 of 10 after 30 of its 60 frames.
    EXPECT_FLOAT_EQ(Tweens::Apply(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Tweens::Apply(Ease::OutQuad, 1.0f), 1.0f);
    Engine engine;
    GameObject* coin = engine.CreateObject("coin");
    engine.tweens().MoveZ(*coin, 10.0f, 1.0);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(coin->WorldPosition().z, 7.5f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(coin->WorldPosition().z, 10.0f);
}

TEST(Events, AddingTwiceMakesTwoSubscriptionsAndRemovingTakesOneAway) {
    Event<int> event;
    int calls = 0, target = 0;
    auto handler = [&](int n) { calls += n; };
    event.Raise(5);  // no subscriber: nothing happens
    event.Add(&target, "OnClick", handler);
    event.Add(&target, "OnClick", handler);
    event.Raise(1);
    EXPECT_EQ(calls, 2);
    // Takes away one of the two equal subscriptions, so the next raise adds 1 and not 2.
    event.Remove(&target, "OnClick");
    event.Raise(1);
    EXPECT_EQ(calls, 3);
    event.Remove(&target, "OnClick");
    event.Remove(&target, "OnClick");  // nothing left to remove
    event.Raise(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event.Count(), 0);
}

TEST(Events, SubscriptionsKeepTheirOrderAsTheListShrinksToOneAndGrowsAgain) {
    Event<> event;
    std::string heard;
    int a = 0, b = 0, c = 0;
    auto add = [&](const void* target, char name) {
        // The name is captured by value because the parameter is gone by the time the event is
        // raised.
        event.Add(target, "hear", [&heard, name] { heard += name; });
    };
    struct Step {
        const char* what;  // "+x" adds x's handler, "-x" removes it
        const char* heard;
    };
    const void* targets[] = {&a, &b, &c};
    // The steps build on each other. After "-a" only c is left, so "+a+b" gives "cab": a new
    // subscription goes to the end and not to the place its target had before.
    for (const Step& step : {Step{"+a+b+c", "abc"}, Step{"-b", "ac"}, Step{"-a", "c"}, Step{"+a+b", "cab"},
                             Step{"-c-a-b", ""}, Step{"+b", "b"}, Step{"+c+a", "bca"}}) {
        // Each change takes two characters, a sign and a letter, and the letter picks the target:
        // 'b' - 'a' is index 1.
        for (const char* w = step.what; *w; w += 2) {
            const void* target = targets[w[1] - 'a'];
            if (w[0] == '+')
                add(target, w[1]);
            else
                event.Remove(target, "hear");
        }
        heard.clear();
        event.Raise();
        EXPECT_EQ(heard, step.heard) << step.what;
        EXPECT_EQ(event.Count(), static_cast<int>(heard.size())) << step.what;
    }
}

TEST(Events, HandlersMayChangeTheSubscriptionsWhileARaiseRuns) {
    Event<> event;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;
    event.Add(&a, "first", [&] {
        log.push_back("a");
        event.Remove(&b, "second");
        event.Add(&c, "added", [&] { log.push_back("c"); });
    });
    event.Add(&b, "second", [&] { log.push_back("b"); });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));  // removed before its turn; added not yet
    log.clear();
    // Were this handler left in, the second raise would log "a" again and add one more "added"
    // subscription.
    event.Remove(&a, "first");
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
}

TEST(Events, ASubscriptionMadeDuringARaiseHearsARaiseFromInsideItAndCanBeTakenBack) {
    Event<int> event;
    std::vector<std::string> log;
    int a = 0, b = 0;
    event.Add(&a, "outer", [&](int depth) {
        log.push_back("a" + std::to_string(depth));
        // Ends the nested call here; otherwise each raise would subscribe again and raise once
        // more without end.
        if (depth > 0) return;
        event.Add(&b, "late", [&](int d) { log.push_back("b" + std::to_string(d)); });
        event.Add(&b, "late", [&](int d) { log.push_back("B" + std::to_string(d)); });
        event.Raise(1);
        event.Remove(&b, "late");  // the most recent of the two
    });
    event.Raise(0);
    // There is no "b0" or "B0": the raise already running skips subscriptions made during it,
    // while the nested raise, begun after them, hears both.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "B1"}));
    EXPECT_EQ(event.Count(&b, "late"), 1);
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Events, HandlersOfAnySizeAreCalledAndLetGoWithTheirSubscription) {
    // A handler of one pointer lives in the event, a bigger one on the heap; either is destroyed
    // when its subscription goes, by a removal, a clear or the event's end.
    auto held = std::make_shared<int>(0);
    int a = 0, b = 0;
    {
        Event<int> event;
        // Captures the raw pointer, so the use count does not grow.
        event.Add(&a, "small", [p = held.get()](int n) { *p += n; });
        event.Add(&b, "big", [held, extra = std::string("x")](int n) { *held += n * 10; });
        event.Add(&b, "big", [held](int n) { *held += n * 100; });
        event.Add(&a, "none", {});  // an empty handler is heard as doing nothing
        // One reference is the test's own and two are held by the "big" handlers.
        EXPECT_EQ(held.use_count(), 3);
        event.Raise(1);
        // The three handlers add 1, 10 and 100.
        EXPECT_EQ(*held, 111);
        // The later "big" handler goes, the one adding 100. The next raise therefore adds 11,
        // giving 122.
        event.Remove(&b, "big");
        EXPECT_EQ(held.use_count(), 2);
        event.Raise(1);
        EXPECT_EQ(*held, 122);
        EXPECT_EQ(event.Count(), 3);
        // Never raised: it is there so that the event ends while still holding handlers that own
        // the value.
        event.Add(&b, "big", [held](int) {});
    }
    EXPECT_EQ(held.use_count(), 1);
    Event<> cleared;
    cleared.Add(&a, "big", [held, &a] { ++a; });
    cleared.Clear();
    EXPECT_EQ(held.use_count(), 1);
    cleared.Raise();
    EXPECT_EQ(a, 0);
}

}  // namespace
}  // namespace hexfront
