/*
 * Checks what Instantiate carries over when it copies a tree of nodes and components: references,
 * names, order, active flags and placement. Tests build an original, copy it and compare the two,
 * with Linker supplying pointers that must either follow the copy or stay as they were. Active
 * state decides when hooks run, so several tests switch the original off before adding components
 * to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"

namespace chipsmith {
namespace {

// A component that points at nodes and at other components, inside and outside its tree.
class Linker final : public Component {
public:
    CHIPSMITH_CLONEABLE(Linker)
    Node* target = nullptr;
    Linker* peer = nullptr;
    std::vector<Linker*> peers;
    Ref<Node> weakTarget;
    int value = 0;
    int awakeCount = 0;

    void Awake() override { ++awakeCount; }
    // Runs on the copied component, whose pointers still lead to the originals. The map turns a
    // pointer into the copied tree's counterpart and gives back one from outside unchanged. A new
    // reference field needs a line here, or copies would go on pointing into the original; plain
    // fields such as value need none.
    void RemapReferences(const CloneMap& map) override {
        target = map.Map(target);
        peer = map.Map(peer);
        map.MapAll(peers);
        weakTarget = map.Map(weakTarget);
    }
};

class SceneInstantiate : public ::testing::Test {
protected:
    HeadlessPlatform platform;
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
    // Mixes a sibling, an outsider and the component itself, so the list must be mapped entry by
    // entry with its order kept.
    a->peers = {b, outsideLinker, a};
    a->weakTarget = Ref<Node>(pinB);
    b->target = outside;
    b->peer = outsideLinker;
    a->value = 7;

    Node* copy = Instantiate(*original);
    ASSERT_NE(copy, original);
    Node* copyA = copy->Find("PinA");
    Node* copyB = copy->Find("PinB");
    // Stops the test here if a child was not copied, since both pointers are dereferenced next.
    ASSERT_TRUE(copyA && copyB);
    auto* ca = copyA->GetComponent<Linker>();
    auto* cb = copyB->GetComponent<Linker>();

    EXPECT_EQ(ca->target, copyB);
    EXPECT_EQ(ca->peer, cb);
    EXPECT_EQ(ca->peers, (std::vector<Linker*>{cb, outsideLinker, ca}));
    EXPECT_EQ(ca->weakTarget.get(), copyB);
    EXPECT_EQ(cb->target, outside) << "a reference leaving the copied tree stays";
    EXPECT_EQ(cb->peer, outsideLinker);
    EXPECT_EQ(ca->value, 7);
    // The original is untouched.
    EXPECT_EQ(a->target, pinB);
    EXPECT_EQ(a->peers, (std::vector<Linker*>{b, outsideLinker, a}));
}

TEST_F(SceneInstantiate, CopyKeepsNamesTagsLayersOrderAndInactiveParts) {
    Node* original = scene.CreateRoot("Template");
    // Switched off before the component is added, so nothing in the template wakes and the count
    // checked at the end can start from zero.
    original->SetActive(false);
    original->tag = "Chip";
    original->layer = 3;
    Node* holder = original->AddChild("Holder");
    holder->SetActive(false);
    holder->AddComponent<Linker>();
    original->AddChild("Second");
    original->AddChild("Third");

    Node* parent = scene.CreateRoot("Workspace");
    Node* copy = Instantiate(*original, parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->tag, "Chip");
    EXPECT_EQ(copy->layer, 3);
    ASSERT_EQ(copy->ChildCount(), 3u);
    EXPECT_EQ(copy->Child(0)->name, "Holder");
    EXPECT_EQ(copy->Child(2)->name, "Third");
    EXPECT_FALSE(copy->ActiveSelf()) << "a copy of an inactive template is inactive";

    // Changes the flag of the copy's root alone. Holder has its own flag switched off, so its
    // Linker still must not wake.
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

    // The position and angle are in world space. Under a parent at (10, 0) turned by 90 degrees,
    // (3, 4) corresponds to the local position (4, 7) and a local angle of -90. The child, one
    // unit along x, then lands at (4, 4).
    Node* copy = Instantiate(*original, parent, {3, 4, -1}, 0);
    Vec3 p = copy->Position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(p.z, -1, 1e-5);
    EXPECT_NEAR(copy->Rotation(), 0, 1e-5);
    Vec3 c = copy->Find("Child")->Position();
    EXPECT_NEAR(c.x, 4, 1e-5);
    EXPECT_NEAR(c.y, 4, 1e-5);
}

TEST_F(SceneInstantiate, CopiedComponentRunsItsCreationHookOnceWhenActive) {
    Node* original = scene.CreateRoot("Original");
    original->SetActive(false);
    original->AddComponent<Linker>();
    Node* copy = Instantiate(*original);
    // The first switch wakes the component; going off and on again must not wake it a second time.
    copy->SetActive(true);
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Linker>()->awakeCount, 1);
}

TEST_F(SceneInstantiate, DeepTreesCopyWithoutRecursion) {
    Node* root = scene.CreateRoot("Deep");
    Node* n = root;
    // A copy that called itself for each level would need 20000 nested calls and could run out of
    // stack.
    for (int i = 0; i < 20000; ++i) n = n->AddChild("Level");
    n->SetLocalPosition({1, 2, 0});
    Node* copy = Instantiate(*root);
    Node* m = copy;
    int depth = 0;
    while (m->ChildCount() > 0) {
        m = m->Child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 20000);
    // The levels in between have no offset, so the deepest node's own x is also its world x.
    EXPECT_NEAR(m->Position().x, 1, 1e-5);
    // Destroying both trees and running the frame puts the teardown through the same depth.
    Destroy(copy);
    Destroy(root);
    platform.Frame();
}

}  // namespace
}  // namespace chipsmith
