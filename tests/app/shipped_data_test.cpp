#include <gtest/gtest.h>

#include <filesystem>

#include "app/ShippedData.h"
#include "support/TempDataFolder.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

TEST(ShippedData, IsShareChipsmithBesideTheProgramsFolderAndNowhereElse) {
    TempDataFolder prefix;
    fs::create_directories(prefix.root / "bin");
    const fs::path expected = prefix.root / "share" / "chipsmith";

    // Not installed yet: the error names the folder it looked for.
    ShippedData missing = ShippedData::Beside(prefix.root / "bin");
    EXPECT_EQ(missing.folder, expected);
    EXPECT_NE(missing.error.find((expected / "StreamingAssets" / "Localization").string()), std::string::npos)
        << missing.error;

    // A share/chipsmith without its translations is no better.
    fs::create_directories(expected / "StreamingAssets");
    EXPECT_FALSE(ShippedData::Beside(prefix.root / "bin").error.empty());

    fs::create_directories(expected / "StreamingAssets" / "Localization");
    const ShippedData found = ShippedData::Beside(prefix.root / "bin");
    EXPECT_EQ(found.folder, expected);
    EXPECT_EQ(found.error, "");
}

}  // namespace
}  // namespace chipsmith
