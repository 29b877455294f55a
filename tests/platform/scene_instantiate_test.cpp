/*
 * Copies node trees with Instantiate and checks what the copy refers to, keeps and runs. The small
 * component kinds at the top hold references in different shapes; the tests wire them between
 * nodes under one root and nodes outside it, copy that root, then look up the copied parts and
 * compare pointers. Two tests, built only without NDEBUG, expect the process to die when a kind is
 * declared in a way that copying can't handle. Googletest constructs a new fixture for each test,
 * so no test sees another's scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Linked.h"
#include "platform/services/Log.h"

namespace chipsmith {
namespace {

// A component that points at nodes and at other components, inside and outside its tree.
class Linker : public Component {
public:
    // A kind needs this line of its own to be copied. Inheriting it isn't enough: Sliced below has
    // only Linker's, and its copy is caught.
    CHIPSMITH_CLONEABLE(Linker)
    Linked<Node*> target{this};
    Linked<Linker*> peer{this};
    // Elements are replaced one by one, so a single list may mix pointers into the tree with
    // pointers out of it.
    Linked<std::vector<Linker*>> peers{this};
    Linked<Ref<Node>> weakTarget{this};
    int value = 0;
    int awakeCount = 0;

    // Counts wake-ups, so a test can tell a part that was never active (0) from one switched on
    // several times (1).
    void Awake() override { ++awakeCount; }
};

// Containers of references, and a kind that adds references to its base's.
class Holder : public Component {
public:
    CHIPSMITH_CLONEABLE(Holder)
    Linked<std::unordered_map<const Node*, Holder*>> byNode{this};
    Linked<std::map<int, std::vector<Node*>>> groups{this};
    Linked<std::array<Ref<Holder>, 2>> pair{this};
};

class DerivedHolder final : public Holder {
public:
    CHIPSMITH_CLONEABLE(DerivedHolder)
    Linked<Node*> own{this};
};

// The fault the Linked members exist for: a reference member declared as a plain pointer.
class Forgetful final : public Component {
public:
    // With its own Clone, this kind differs from a correct one only in the member below.
    CHIPSMITH_CLONEABLE(Forgetful)
    Node* plain = nullptr;
};

// A kind that forgot its own Clone is copied as its base.
class Sliced final : public Linker {};

class SceneInstantiate : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    // Refers to a part of platform, so it has to stay declared after it: members are initialised
    // in the order of their declaration.
    Scene& scene = platform.engine.scene;
};

TEST_F(SceneInstantiate, ReferencesInsideTheCopyPointToCopiesAndOutsideOnesStay) {
    Node* outside = scene.CreateRoot("Outside");
    auto* outsideLinker = outside->AddComponent<Linker>();

    Node* original = scene.CreateRoot("Chip");
    Node* pinA = original->AddChild("PinA");
    Node* pinB = original->AddChild("PinB");
    auto* a = pinA->AddComponent<Linker>();
    auto* b = pinB->AddComponent<Linker>();
    a->target = pinB;
    a->peer = b;
    // The middle entry leaves the tree, its neighbours don't, and a lists itself. The copy must
    // hold {cb, outsideLinker, ca}, in the same order.
    a->peers = {b, outsideLinker, a};
    a->weakTarget = Ref<Node>(pinB);
    b->target = outside;
    b->peer = outsideLinker;
    a->value = 7;

    Node* copy = Instantiate(*original);
    ASSERT_NE(copy, original);
    Node* copyA = copy->Find("PinA");
    Node* copyB = copy->Find("PinB");
    // Stops the test if a child is missing, since both pointers are dereferenced next.
    ASSERT_TRUE(copyA && copyB);
    auto* ca = copyA->GetComponent<Linker>();
    auto* cb = copyB->GetComponent<Linker>();

    EXPECT_EQ(ca->target, copyB);
    EXPECT_EQ(ca->peer, cb);
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(ca->peers, (std::vector<Linker*>{cb, outsideLinker, ca}));
    EXPECT_EQ(ca->weakTarget.get(), copyB);
    EXPECT_EQ(cb->target, outside) << "a reference leaving the copied tree stays";
    EXPECT_EQ(cb->peer, outsideLinker);
    EXPECT_EQ(ca->value, 7);
    // The original is untouched.
    EXPECT_EQ(a->target, pinB);
    EXPECT_EQ(a->peers, (std::vector<Linker*>{b, outsideLinker, a}));
}

TEST_F(SceneInstantiate, ContainersAndBaseMembersOfReferencesPointIntoTheCopy) {
    Node* outside = scene.CreateRoot("Outside");
    Node* original = scene.CreateRoot("Chip");
    Node* pin = original->AddChild("Pin");
    auto* base = original->AddComponent<Holder>();
    auto* derived = pin->AddComponent<DerivedHolder>();
    // One key leads into the tree and one out of it, while both values lead in. The copy must
    // replace the first key and both values and leave the second key alone.
    base->byNode = {{pin, derived}, {outside, base}};
    base->groups = {{1, {pin, outside}}, {2, {original}}};
    base->pair = {Ref<Holder>(derived), Ref<Holder>(base)};
    // base points down at the pin and derived points back up, so whichever node is copied first
    // refers to one that has no counterpart yet.
    derived->byNode = {{original, base}};
    derived->own = pin;

    Node* copy = Instantiate(*original);
    Node* copyPin = copy->Find("Pin");
    auto* copyBase = copy->GetComponent<Holder>();
    auto* copyDerived = copyPin->GetComponent<DerivedHolder>();

    EXPECT_EQ(copyBase->byNode, (std::unordered_map<const Node*, Holder*>{{copyPin, copyDerived}, {outside, copyBase}}));
    EXPECT_EQ(copyBase->groups, (std::map<int, std::vector<Node*>>{{1, {copyPin, outside}}, {2, {copy}}}));
    EXPECT_EQ(copyBase->pair[0].get(), copyDerived);
    EXPECT_EQ(copyBase->pair[1].get(), copyBase);
    EXPECT_EQ(copyDerived->byNode, (std::unordered_map<const Node*, Holder*>{{copy, copyBase}}))
        << "the members a derived kind inherits";
    EXPECT_EQ(copyDerived->own, copyPin);
    // at() throws when the key is missing, so this also shows that the original's keys weren't
    // replaced.
    EXPECT_EQ(base->byNode.at(pin), derived) << "the original is untouched";
}

TEST_F(SceneInstantiate, ACopyOfACopyPointsIntoItsOwnTree) {
    Node* original = scene.CreateRoot("Chip");
    Node* pin = original->AddChild("Pin");
    auto* linker = original->AddComponent<Linker>();
    linker->target = pin;
    linker->peers = {linker};

    Node* first = Instantiate(*original);
    // Had the references of first still led to original, this copy would take them for outside
    // ones and keep them.
    Node* second = Instantiate(*first);
    auto* secondLinker = second->GetComponent<Linker>();
    EXPECT_EQ(secondLinker->target, second->Find("Pin"));
    EXPECT_EQ(secondLinker->peers, (std::vector<Linker*>{secondLinker}));
    // And the first copy, copied again after its original went away.
    Destroy(original);
    // Destroy takes effect at the end of a frame, so original is gone only after this call.
    platform.Frame();
    Node* third = Instantiate(*first);
    EXPECT_EQ(third->GetComponent<Linker>()->target, third->Find("Pin"));
}

#ifndef NDEBUG
TEST_F(SceneInstantiate, APlainReferenceMemberIntoTheTreeIsCaughtWhenCopied) {
    // In this style the child process runs the test binary anew, so the lines before EXPECT_DEATH
    // are executed again in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node* outside = scene.CreateRoot("Outside");
    Node* original = scene.CreateRoot("Chip");
    Node* pin = original->AddChild("Pin");
    auto* forgetful = original->AddComponent<Forgetful>();

    forgetful->plain = outside;
    Node* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Forgetful>()->plain, outside) << "a reference leaving the tree may be plain";

    forgetful->plain = pin;
    // The text is a regular expression. The byte offset is matched as any digits because it
    // depends on how the class is laid out.
    EXPECT_DEATH(Instantiate(*original), "Forgetful.* still points into its original at byte [0-9]+: declare that member Linked");
}

TEST_F(SceneInstantiate, AKindWithoutItsOwnCloneIsCaughtWhenCopied) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node* original = scene.CreateRoot("Chip");
    original->AddComponent<Sliced>()->target = original->AddChild("Pin");
    // The log line names the fault; it is echoed in the dying process only.
    EXPECT_DEATH((Log::SetEchoToStderr(true), Instantiate(*original)), "Sliced.* lacks CHIPSMITH_CLONEABLE");
}
#endif

TEST_F(SceneInstantiate, CopyKeepsNamesTagsLayersOrderAndInactiveParts) {
    Node* original = scene.CreateRoot("Template");
    original->SetActive(false);
    original->tag = "Chip";
    original->layer = 3;
    Node* holder = original->AddChild("Holder");
    // Holder is off by its own flag, not just through its parent, so switching on the copy's root
    // must not wake it.
    holder->SetActive(false);
    holder->AddComponent<Linker>();
    original->AddChild("Second");
    original->AddChild("Third");

    Node* parent = scene.CreateRoot("Workspace");
    Node* copy = Instantiate(*original, parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->tag, "Chip");
    EXPECT_EQ(copy->layer, 3);
    // Child(0) and Child(2) are dereferenced below and need all three children.
    ASSERT_EQ(copy->ChildCount(), 3u);
    EXPECT_EQ(copy->Child(0)->name, "Holder");
    EXPECT_EQ(copy->Child(2)->name, "Third");
    EXPECT_FALSE(copy->ActiveSelf()) << "a copy of an inactive template is inactive";

    copy->SetActive(true);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->Child(0)->ActiveInHierarchy()) << "the hidden holder stays hidden";
    EXPECT_EQ(copy->Child(0)->GetComponent<Linker>()->awakeCount, 0);
}

TEST_F(SceneInstantiate, CopyAtAWorldPositionUnderARotatedParent) {
    Node* parent = scene.CreateRoot("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    Node* original = scene.CreateRoot("Original");
    original->AddChild("Child")->SetLocalPosition({1, 0, 0});

    // The place is given in world terms: although the parent sits at x = 10 and is turned by 90,
    // the copy must land at (3, 4, -1) with rotation 0.
    Node* copy = Instantiate(*original, parent, {3, 4, -1}, 0);
    Vec3 p = copy->Position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(p.z, -1, 1e-5);
    EXPECT_NEAR(copy->Rotation(), 0, 1e-5);
    // The copy isn't turned in the world, so the child's offset (1, 0, 0) adds straight on: x is 3
    // + 1 = 4 and y stays 4. A turn left over from the parent would move the offset out of x.
    Vec3 c = copy->Find("Child")->Position();
    EXPECT_NEAR(c.x, 4, 1e-5);
    EXPECT_NEAR(c.y, 4, 1e-5);
}

TEST_F(SceneInstantiate, CopiedComponentRunsItsCreationHookOnceWhenActive) {
    Node* original = scene.CreateRoot("Original");
    // The original never wakes, so its own count is 0 and the 1 read from the copy can't have been
    // carried over.
    original->SetActive(false);
    original->AddComponent<Linker>();
    Node* copy = Instantiate(*original);
    copy->SetActive(true);
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Linker>()->awakeCount, 1);
}

TEST_F(SceneInstantiate, DeepTreesCopyWithoutRecursion) {
    Node* root = scene.CreateRoot("Deep");
    Node* n = root;
    // One chain of 20000 levels. Code that called itself once per level would need as many stack
    // frames.
    for (int i = 0; i < 20000; ++i) n = n->AddChild("Level");
    // Only the deepest node is moved, so x = 1 at the bottom of the copy shows that the last level
    // came across with its data.
    n->SetLocalPosition({1, 2, 0});
    Node* copy = Instantiate(*root);
    Node* m = copy;
    int depth = 0;
    while (m->ChildCount() > 0) {
        m = m->Child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 20000);
    EXPECT_NEAR(m->Position().x, 1, 1e-5);
    Destroy(copy);
    Destroy(root);
    // Runs the destruction of both chains, so tearing down a tree this deep is exercised too.
    platform.Frame();
}

}  // namespace
}  // namespace chipsmith
