#include <QTest>

#include "AppFixture.h"
#include "app/scenes/WorkspaceScene.h"
#include "platform/services/Log.h"

namespace chipsmith::e2e {
namespace {

class WorkspaceSceneTest : public AppFixture {};

// The app's scene 1 opens in the window and runs without logging an error.
TEST_F(WorkspaceSceneTest, OpensAndRunsWithoutErrors) {
    std::vector<std::string> errors;
    const Subscription s = Log::onMessage().Add([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Open(BuildWorkspaceScene);
    ASSERT_TRUE(WaitFrames(30));
    Log::onMessage().Remove(s);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(platform->canvas().PaintCount(), 0);
}

}  // namespace
}  // namespace chipsmith::e2e
