/*
 * Steps a headless platform frame by frame and checks which component hooks run, how often and in
 * what order. The components add a line per hook to the fixture's log, which they reach through a
 * file-wide pointer because the scene calls them, not the test. A test changes the scene, runs
 * frames, then takes the log and compares it with the expected lines. Taking empties the log, so a
 * comparison covers only what happened since the one before. Destroy merely marks an object; it
 * goes at the end of the next frame, which is why a Frame call follows before its effects are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"

namespace chipsmith {
namespace {

// Borrowed pointer to the running test's log. It is null while no fixture exists, and hooks then
// record nothing.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives into the journal, as "<label>.<hook>".
class Recorder final : public Component {
public:
    CHIPSMITH_CLONEABLE(Recorder)
    explicit Recorder(std::string l = "") : label(std::move(l)) {}
    std::string label;
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

class SceneLifecycle : public ::testing::Test {
protected:
    SceneLifecycle() { journal = &log; }
    // Has to happen here, before the members are destroyed: log goes first and platform after it,
    // so a hook called while the scene is torn down must find null and not a dead vector.
    ~SceneLifecycle() override { journal = nullptr; }
    // Moves the lines out and leaves the same vector empty, so journal stays valid.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    HeadlessPlatform platform;
    Scene& scene = platform.engine.scene;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(SceneLifecycle, HooksRunOnceAndInFrameOrder) {
    Node* root = scene.CreateRoot("Root");
    root->AddComponent<Recorder>("a");
    // On an active node, Awake and OnEnable run inside AddComponent, before any frame.
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));

    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));

    Destroy(root);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    platform.Frame();
    // Destroy was called before this frame, yet the component still gets both update hooks in it,
    // and only then OnDisable and OnDestroy.
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    platform.Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneLifecycle, ParentsAwakeBeforeChildrenWhenATreeIsActivated) {
    Node* root = scene.CreateRoot("Root");
    root->SetActive(false);
    root->AddComponent<Recorder>("root");
    Node* child = root->AddChild("Child");
    child->AddComponent<Recorder>("child");
    child->AddChild("Grandchild")->AddComponent<Recorder>("grandchild");
    EXPECT_TRUE(Take().empty()) << "an inactive tree gets no hooks";

    root->SetActive(true);
    // Awake and OnEnable come as a pair for each component, from the top down: root is already
    // enabled when child wakes. It is not all the Awakes first and the OnEnables after.
    EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "grandchild.Awake",
                             "grandchild.OnEnable"}));
}

TEST_F(SceneLifecycle, InactiveNodesGetNoHooksAndAwakeOnlyOnce) {
    Node* root = scene.CreateRoot("Root");
    Node* child = root->AddChild("Child");
    child->SetActive(false);
    child->AddComponent<Recorder>("c");
    platform.Frame();
    EXPECT_TRUE(Take().empty());

    child->SetActive(true);
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

    // Switching the parent off silences the child; switching it back on neither wakes nor starts it again.
    root->SetActive(false);
    // Adds no line while the parent is off. OnDisable comes from the switch itself, and the next
    // entry is the OnEnable of switching back on.
    platform.Frame();
    root->SetActive(true);
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneLifecycle, NeverActivatedComponentsAreFreedWithoutDestroyHook) {
    Node* root = scene.CreateRoot("Template");
    root->SetActive(false);
    root->AddComponent<Recorder>("t");
    // The component never woke, so neither OnDisable nor OnDestroy is due. Cleanup placed in
    // OnDestroy can't count on running for parts that were never active.
    Destroy(root);
    platform.Frame();
    EXPECT_TRUE(Take().empty());
}

// Adds a Recorder to a new root during its first update.
class Spawner final : public Component {
public:
    CHIPSMITH_CLONEABLE(Spawner)
    bool done = false;
    void Update() override {
        // Without this stop, the second frame would add another root and log its wake-up too.
        if (done) return;
        done = true;
        engine().scene.CreateRoot("Late")->AddComponent<Recorder>("late");
    }
};

TEST_F(SceneLifecycle, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    scene.CreateRoot("S")->AddComponent<Spawner>();
    platform.Frame();
    // The new component wakes at once, in the middle of the update pass, but gets nothing more in
    // this frame, not even LateUpdate, whose pass is still to come.
    EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable"}));
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Components with only one of the two frame hooks, and one that switches another node off.
class UpdateOnly final : public Component {
public:
    CHIPSMITH_CLONEABLE(UpdateOnly)
    explicit UpdateOnly(std::string l = "") : label(std::move(l)) {}
    std::string label;
    // Node to switch off from inside the update pass, or null for none. Not owned.
    Node* switchOff = nullptr;
    void Update() override {
        if (journal) journal->push_back(label + ".Update");
        if (switchOff) switchOff->SetActive(false);
    }
};

class LateOnly final : public Component {
public:
    CHIPSMITH_CLONEABLE(LateOnly)
    explicit LateOnly(std::string l = "") : label(std::move(l)) {}
    std::string label;
    void LateUpdate() override {
        if (journal) journal->push_back(label + ".LateUpdate");
    }
};

TEST_F(SceneLifecycle, EachFrameHookRunsForTheComponentsThatHaveItInTheOrderTheyBecameLive) {
    scene.CreateRoot("A")->AddComponent<UpdateOnly>("a");
    scene.CreateRoot("B")->AddComponent<LateOnly>("b");
    Node* c = scene.CreateRoot("C");
    c->AddComponent<Recorder>("c");
    scene.CreateRoot("D")->AddComponent<UpdateOnly>("d");
    // Drops the wake-up lines, so the loop sees only what the frames add.
    Take();
    for (int frame = 0; frame < 3; ++frame) {
        platform.Frame();
        // A frame makes one pass for Update and a later one for LateUpdate, each in the order the
        // components became live. Only c has both hooks and appears in both passes.
        Lines expected{"a.Update", "c.Update", "d.Update", "b.LateUpdate", "c.LateUpdate"};
        // c became live after a, yet its Start comes before a.Update: starting is finished before
        // the first update runs.
        if (frame == 0) expected.insert(expected.begin(), "c.Start");
        EXPECT_EQ(Take(), expected) << "frame " << frame;
    }
    // Off and on again: it comes back at the end of the order, with both hooks.
    c->SetActive(false);
    c->SetActive(true);
    Take();
    platform.Frame();
    // c moves behind d in the update pass. Among the late updates it was last already, so that
    // order looks the same.
    EXPECT_EQ(Take(), (Lines{"a.Update", "d.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
    // A copy of a component made after its kind was found to lack a hook keeps the one it has.
    Instantiate(*scene.Find("B"));
    platform.Frame();
    // The copy keeps the label b, hence two equal lines: the original's in its old place and the
    // copy's at the end.
    EXPECT_EQ(Take(), (Lines{"a.Update", "d.Update", "c.Update", "b.LateUpdate", "c.LateUpdate", "b.LateUpdate"}));
}

// Late-updates only when asked; may ask for another one, and for its own again.
class OnRequest final : public Component {
public:
    CHIPSMITH_CLONEABLE(OnRequest)
    explicit OnRequest(std::string l = "") : label(std::move(l)) { LateUpdateOnRequest(); }
    std::string label;
    // Component to ask for a late update each time this one runs, or null. Not owned.
    Component* tell = nullptr;
    bool askAgain = false;
    void LateUpdate() override {
        if (journal) journal->push_back(label + ".LateUpdate");
        if (tell) tell->RequestLateUpdate();
        // By now this frame's run is already under way, so the request is met in the next frame.
        // It renews itself every frame until askAgain is cleared.
        if (askAgain) RequestLateUpdate();
    }
};

TEST_F(SceneLifecycle, ARequestedLateUpdateRunsOnceAfterTheOthersInTheFramesItWasAskedFor) {
    auto* shown = scene.CreateRoot("Shown")->AddComponent<OnRequest>("shown");
    auto* teller = scene.CreateRoot("Teller")->AddComponent<OnRequest>("teller");
    scene.CreateRoot("Every")->AddComponent<LateOnly>("every");
    platform.Frame();
    // Becoming live counts as a request. The requested ones run after every, although they were
    // created before it.
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate", "shown.LateUpdate", "teller.LateUpdate"}))
        << "once as it becomes live";
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate"})) << "then only when asked";

    shown->RequestLateUpdate();
    shown->RequestLateUpdate();
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate", "shown.LateUpdate"})) << "asked twice, run once";

    // Told during the pass: in the same frame. Asking for itself again: in the next one only.
    teller->tell = shown;
    shown->askAgain = true;
    teller->RequestLateUpdate();
    platform.Frame();
    // teller runs first and asks shown, which joins the same pass behind it. shown then asks for
    // itself, and that request is kept for the next frame.
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate", "teller.LateUpdate", "shown.LateUpdate"}));
    // Cleared before the kept request is met, so shown runs once more and then stops asking.
    shown->askAgain = false;
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate", "shown.LateUpdate"}));

    // Asked, then switched off before the pass; or waiting for the next frame when destroyed.
    shown->RequestLateUpdate();
    shown->node().SetActive(false);
    teller->tell = nullptr;
    teller->askAgain = true;
    teller->RequestLateUpdate();
    // teller is still there for the coming frame, so it runs and asks again. It is gone before the
    // second frame, where that request must come to nothing.
    Destroy(&teller->node());
    platform.Frame();
    platform.Frame();
    // Two frames in one list: every and teller from the first, every alone from the second. The
    // request shown made before it was switched off is dropped.
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate", "teller.LateUpdate", "every.LateUpdate"}));
    shown->RequestLateUpdate();
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate"})) << "switched off, it cannot be asked";
    shown->node().SetActive(true);
    platform.Frame();
    EXPECT_EQ(Take(), (Lines{"every.LateUpdate", "shown.LateUpdate"})) << "back on, shown once again";
}

TEST_F(SceneLifecycle, AComponentSwitchedOffDuringTheUpdatePassIsNotCalledInIt) {
    auto* first = scene.CreateRoot("First")->AddComponent<UpdateOnly>("first");
    Node* second = scene.CreateRoot("Second");
    second->AddComponent<Recorder>("second");
    platform.Frame();
    Take();
    // first became live earlier, so it runs earlier in the pass and switches second off before its
    // turn comes.
    first->switchOff = second;
    platform.Frame();
    // OnDisable runs at once, inside first's Update. Both frame hooks of second are skipped.
    EXPECT_EQ(Take(), (Lines{"first.Update", "second.OnDisable"}));
    first->switchOff = nullptr;
    second->SetActive(true);
    platform.Frame();
    // No second.Start here: it ran in the first frame and isn't repeated after a pause.
    EXPECT_EQ(Take(), (Lines{"second.OnEnable", "first.Update", "second.Update", "second.LateUpdate"}));
}

TEST_F(SceneLifecycle, WeakHandlesReadNullOnceTheFrameHasDestroyedTheirObject) {
    Node* root = scene.CreateRoot("Root");
    Node* child = root->AddChild("Child");
    auto* rec = child->AddComponent<Recorder>("c");
    Ref<Node> rootRef(root), childRef(child);
    Ref<Recorder> recRef(rec);

    // Only the root is named, yet the handles to its child and to the child's component must go
    // null as well.
    Destroy(root);
    EXPECT_TRUE(rootRef && childRef && recRef) << "still there until the end of the frame";
    platform.Frame();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneLifecycle, HandleToADeadObjectStaysNullWhenItsSlotIsReused) {
    Node* a = scene.CreateRoot("A");
    Ref<Node> ref(a);
    Destroy(a);
    platform.Frame();
    // New roots give the freed slot a chance to be taken again. The handle must tell a new
    // occupant from the node it was made for.
    for (int i = 0; i < 10; ++i) scene.CreateRoot("B" + std::to_string(i));
    EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycle, DestroyingAComponentKeepsItsNode) {
    Node* root = scene.CreateRoot("Root");
    auto* rec = root->AddComponent<Recorder>("c");
    platform.Frame();
    Take();
    Destroy(rec);
    platform.Frame();
    // The component gets the same ending as under a destroyed node, with its last updates first,
    // while its node stays among the roots.
    EXPECT_EQ(Take(), (Lines{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

}  // namespace
}  // namespace chipsmith
