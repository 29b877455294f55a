/*
 * Checks that settings reached through a component are those of the engine it lives in, even while
 * another engine is alive, and that the headless store holds one value of one kind under a key.
 * The first test writes through a component and reads back from the platform's store; the second
 * drives a store directly.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Settings.h"

namespace chipsmith {
namespace {

class Holder final : public Component {
public:
    CHIPSMITH_CLONEABLE(Holder)
};

TEST(SettingsTest, AComponentReachesTheStoreOfItsOwnEngine) {
    HeadlessPlatform platform;
    Component& outer = *platform.engine.scene.CreateRoot("Outer")->AddComponent<Holder>();
    outer.engine().settings().SetString("selectedLanguage", "Deutsch");
    outer.engine().settings().SetFloat("r", 0.25f);
    EXPECT_EQ(platform.settings.GetString("selectedLanguage"), "Deutsch");
    EXPECT_FLOAT_EQ(platform.settings.GetFloat("r"), 0.25f);
    outer.engine().settings().Save();
    EXPECT_EQ(platform.settings.SaveCount(), 1);
    {
        HeadlessPlatform inner;  // a second engine alive at the same time
        Component& other = *inner.engine.scene.CreateRoot("Inner")->AddComponent<Holder>();
        EXPECT_FALSE(other.engine().settings().HasKey("r"));
        EXPECT_TRUE(outer.engine().settings().HasKey("r"));
    }
    // The inner platform is destroyed at the brace above, and the outer store must keep its key
    // through that.
    EXPECT_TRUE(outer.engine().settings().HasKey("r"));
}

TEST(SettingsTest, KeyHoldsOneValueOfOneKind) {
    HeadlessSettingsStore store;
    EXPECT_FALSE(store.HasKey("g"));
    EXPECT_EQ(store.GetString("g", "none"), "none");
    EXPECT_FLOAT_EQ(store.GetFloat("g", 0.5f), 0.5f);

    store.SetFloat("g", 0.75f);
    EXPECT_TRUE(store.HasKey("g"));
    EXPECT_EQ(store.GetString("g", "none"), "none");  // stored as a float
    store.SetString("g", "text");
    // Reading a key as the other kind converts nothing and gives the caller's default: the string
    // displaced 0.75, so -1 comes back.
    EXPECT_FLOAT_EQ(store.GetFloat("g", -1), -1);  // replaced by a string
    EXPECT_EQ(store.GetString("g"), "text");

    store.DeleteKey("g");
    EXPECT_FALSE(store.HasKey("g"));
    store.DeleteKey("g");  // deleting a missing key is harmless
}

}  // namespace
}  // namespace chipsmith
