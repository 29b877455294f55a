/*
 * Checks events, routines and the scene tree, mostly at the points where something changes while
 * it is in use. Events are raised directly, whereas destroying nodes, loading scenes and resuming
 * routines take effect through Frame, so those tests change something, run frames and then look.
 * Components serve as owners whose end also ends the handlers and routines tied to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/services/Routines.h"

namespace chipsmith {
namespace {

// Has no behaviour; it serves as an owner for handlers and routines and as a type to look up.
class Empty final : public Component {
public:
    CHIPSMITH_CLONEABLE(Empty)
};

TEST(Events, HandlersRunInRegistrationOrderAndEmptyEventsDoNothing) {
    Event<int> e;
    e.Invoke(1);
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5", "c5"}));
}

TEST(Events, UnsubscribingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<char> calls;
    // Declared before the first handler, which captures it by reference, and filled in once b is
    // added. The handler reads it only during a raise, when it is set.
    Subscription b;
    e.Add([&] {
        calls.push_back('a');
        e.Remove(b);  // b has not run yet: it is skipped
    });
    b = e.Add([&] { calls.push_back('b'); });
    e.Add([&] {
        calls.push_back('c');
        e.Add([&] { calls.push_back('d'); });  // joins from the next raise
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
    calls.clear();
    // Removing b again changes nothing. The c handler adds another d, which would first run in a
    // third raise, so one d is expected here.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c', 'd'}));
}

TEST(Events, SubscriptionsEndWithTheirOwnerAndCopiesStartEmpty) {
    HeadlessPlatform platform;
    Node* node = platform.engine.scene.CreateRoot("Owner");
    auto* owner = node->AddComponent<Empty>();
    Event<> e;
    int calls = 0;
    e.Add(owner, [&] { ++calls; });
    // The copy takes over no handlers, so raising it leaves calls at 1.
    Event<> copy = e;
    e.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy.Count(), 0u);

    Destroy(node);
    platform.Frame();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    // Read after a raise, so the test fixes that the dead owner's handler is gone by then, not
    // whether Destroy, the frame or Invoke dropped it.
    EXPECT_EQ(e.Count(), 0u);
}

// Records the clock after each of n waits. The coroutine keeps the reference and the pointer, not
// copies, so the clock and the list must live as long as it may still resume.
Routine CountEvery(const FrameClock& clock, float seconds, std::vector<float>* times, int n) {
    for (int i = 0; i < n; ++i) {
        co_await WaitForSeconds{seconds};
        times->push_back(static_cast<float>(clock.time));
    }
}

TEST(Routines, ResumeOnTheFirstFrameAfterTheirWaitIsOver) {
    HeadlessPlatform platform;
    std::vector<float> times;
    platform.engine.routines.Start(nullptr, CountEvery(platform.engine.clock, 0.1f, &times, 3));
    // 0.1f is four steps of 0.025f, so the waits end on frames 4, 8 and 12. The 1e-4 tolerance is
    // far below one step, so resuming a frame early or late fails. The remaining frames show that
    // a finished routine is removed.
    for (int i = 0; i < 30; ++i) platform.Frame(0.025f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.1f, 1e-4);
    EXPECT_NEAR(times[1], 0.2f, 1e-4);
    EXPECT_NEAR(times[2], 0.3f, 1e-4);
    EXPECT_EQ(platform.engine.routines.Count(), 0u);
}

TEST(Routines, StopWithTheirOwner) {
    HeadlessPlatform platform;
    Node* node = platform.engine.scene.CreateRoot("Owner");
    auto* owner = node->AddComponent<Empty>();
    std::vector<float> times;
    // 100 waits of 0.05 s take 5 s, far more than the 16 frames (0.4 s) run here, so a count of
    // zero at the end can only come from the owner's destruction.
    platform.engine.routines.Start(owner, CountEvery(platform.engine.clock, 0.05f, &times, 100));
    for (int i = 0; i < 6; ++i) platform.Frame(0.025f);
    size_t before = times.size();
    EXPECT_GT(before, 0u);
    Destroy(node);
    for (int i = 0; i < 10; ++i) platform.Frame(0.025f);
    // One more entry is allowed, for a resume in the frame that carries out the destruction. A
    // routine left running would add about five in these 0.25 s.
    EXPECT_LE(times.size(), before + 1);
    EXPECT_EQ(platform.engine.routines.Count(), 0u);
}

class SceneLookup : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    // Bound to a part of platform, so it has to be declared after it: members are initialised in
    // declaration order.
    Scene& scene = platform.engine.scene;
};

TEST_F(SceneLookup, ByNamePathTagAndType) {
    Node* workbench = scene.CreateRoot("Workbench");
    workbench->tag = "Workbench";
    Node* adder = workbench->AddChild("ADDER");
    adder->SetActive(false);
    adder->AddComponent<Empty>();
    Node* sim = scene.CreateRoot("Simulation");
    sim->AddChild("Inner")->tag = "Zoom";

    EXPECT_EQ(scene.Find("Simulation"), sim);
    EXPECT_EQ(scene.Find("/Workbench"), workbench);
    EXPECT_EQ(scene.Find("/Workbench/ADDER"), nullptr) << "inactive nodes are skipped by default";
    EXPECT_EQ(scene.Find("/Workbench/ADDER", true), adder);
    // A bare name is also found below the roots, while a leading slash starts a path at a root.
    EXPECT_EQ(scene.Find("ADDER", true), adder);
    EXPECT_EQ(scene.Find("/Simulation/Missing"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Workbench"), workbench);
    EXPECT_EQ(scene.FindAllWithTag("Zoom").size(), 1u);
    EXPECT_EQ(scene.FindObjectOfType<Empty>(), nullptr);
    // The active flag applies to lookups by type too: the component sits on the inactive ADDER
    // node, so it takes the true argument to find it.
    EXPECT_EQ(scene.FindObjectOfType<Empty>(true), adder->GetComponent<Empty>());
}

TEST_F(SceneLookup, LoadingASceneKeepsOnlyPersistentRoots) {
    int built = 0;
    scene.Register(1, [&](Scene& s) {
        ++built;
        s.CreateRoot("Workspace");
    });
    Node* kept = scene.CreateRoot("Kept");
    // Called on a child, yet it is the root above it that survives the load.
    scene.DontDestroyOnLoad(kept->AddChild("Child"));
    scene.CreateRoot("Dropped");
    scene.LoadScene(1);
    EXPECT_NE(scene.Find("Dropped"), nullptr) << "the load waits for the end of the frame";
    // Carries out the load: old roots without the mark go, and the function registered for index 1
    // builds the new scene once.
    platform.Frame();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene.ActiveSceneIndex(), 1);
    EXPECT_EQ(scene.Find("Dropped"), nullptr);
    EXPECT_NE(scene.Find("Kept"), nullptr);
    EXPECT_NE(scene.Find("Workspace"), nullptr);
}

TEST_F(SceneLookup, TransformsComposeAndReparentingCanKeepTheWorldPlacement) {
    Node* a = scene.CreateRoot("A");
    a->SetLocalTransform({2, 0, 1}, 90, {2, 2, 1});
    Node* b = a->AddChild("B");
    b->SetLocalPosition({1, 0, -0.5f});
    // Scale, then rotation, then offset: (1, 0, -0.5) scales to (2, 0, -0.5), turns by 90 degrees
    // to (0, 2, -0.5) and moves by (2, 0, 1) to (2, 2, 0.5).
    Vec3 p = b->Position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 0.5f, 1e-5);

    a->SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(b->Position().x, 0, 1e-5) << "moving a parent moves the child";

    Node* c = scene.CreateRoot("C");
    c->SetLocalPosition({5, 5, 0});
    Vec3 before = b->Position();
    // With true the local placement is recomputed so the world one stays: b is at x = 0 and c at x
    // = 5, so the local x becomes -5.
    b->SetParent(c, true);
    Vec3 after = b->Position();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    EXPECT_NEAR(b->Rotation(), 90, 1e-3);
    // Without the flag that -5 is carried over unchanged and now counts relative to a, so the
    // world position jumps.
    b->SetParent(a);  // keep the local placement
    EXPECT_NEAR(b->LocalPosition().x, -5, 1e-4);

    EXPECT_FALSE(a->IsChildOf(b));
    a->SetParent(b);  // refused: it would make a loop
    EXPECT_EQ(a->Parent(), nullptr);
}

}  // namespace
}  // namespace chipsmith
