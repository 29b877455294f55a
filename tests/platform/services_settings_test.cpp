#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/Settings.h"

namespace chipsmith {
namespace {

TEST(SettingsTest, StaticAccessReachesTheCurrentEnginesStore) {
    HeadlessPlatform platform;
    Settings::SetString("selectedLanguage", "Deutsch");
    Settings::SetFloat("r", 0.25f);
    EXPECT_EQ(platform.settings.GetString("selectedLanguage"), "Deutsch");
    EXPECT_FLOAT_EQ(platform.settings.GetFloat("r"), 0.25f);
    Settings::Save();
    EXPECT_EQ(platform.settings.SaveCount(), 1);
    {
        HeadlessPlatform inner;  // a newer engine is current while it lives
        EXPECT_FALSE(Settings::HasKey("r"));
    }
    EXPECT_TRUE(Settings::HasKey("r"));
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
    EXPECT_FLOAT_EQ(store.GetFloat("g", -1), -1);  // replaced by a string
    EXPECT_EQ(store.GetString("g"), "text");

    store.DeleteKey("g");
    EXPECT_FALSE(store.HasKey("g"));
    store.DeleteKey("g");  // deleting a missing key is harmless
}

}  // namespace
}  // namespace chipsmith
