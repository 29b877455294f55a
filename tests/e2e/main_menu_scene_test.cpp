#include <QTest>

#include "AppFixture.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace chipsmith::e2e {
namespace {

class MainMenuSceneTest : public AppFixture {};

// The app's scene 0 opens in the window, with its translations, and runs without logging an error.
TEST_F(MainMenuSceneTest, OpensAndRunsWithoutErrors) {
    const std::filesystem::path previousData = AppPaths::DataPath();
    AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    std::vector<std::string> errors;
    const Subscription s = Log::onMessage().Add([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Open(BuildMainMenuScene);
    ASSERT_TRUE(WaitFrames(30));
    Log::onMessage().Remove(s);
    AppPaths::SetDataPath(previousData);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(platform->canvas().PaintCount(), 0);
}

}  // namespace
}  // namespace chipsmith::e2e
