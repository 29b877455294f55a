/*
 * Writes lines through the log service and checks what the console keeps and shows. Lines are put
 * in front of the static DebugConsole::myLog, which the consoles share, so the text does not go
 * away with a single console. The label takes up that text when a frame runs. A hidden console
 * stops listening, unless a DebugConsoleToggle refers to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/controls/DebugConsole.h"
#include "editor/controls/DebugConsoleToggle.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static and would carry lines from one test into the next, so it is emptied
        // here and again in TearDown.
        DebugConsole::myLog.clear();
        consoleNode = platform.engine.scene.CreateRoot("Debug Console");
        console = consoleNode->AddComponent<DebugConsole>();
    }
    void TearDown() override { DebugConsole::myLog.clear(); }

    HeadlessPlatform platform;
    Node* consoleNode = nullptr;
    DebugConsole* console = nullptr;
};

TEST_F(DebugConsoleTest, NewestLineFirst) {
    Log::Info("first");
    Log::Error("second");
    EXPECT_EQ(DebugConsole::myLog, "second\nfirst\n");
}

TEST_F(DebugConsoleTest, ShowsTheLogOverTheScreen) {
    Log::Info("Load time: 12 ms <b>");
    platform.screen.SetSize(800, 600);
    platform.Frame();
    Label* label = consoleNode->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    // The angle brackets must appear as typed and not be taken as markup.
    EXPECT_EQ(label->PlainText(), "Load time: 12 ms <b>\n");
    const Rect r = label->ScreenRect();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 10);
    // The label starts at (10, 10) and reaches the far edges of the screen: 800 - 10 = 790 wide
    // and 600 - 10 = 590 high.
    EXPECT_EQ(r.width, 790);
    EXPECT_EQ(r.height, 590);
    EXPECT_FALSE(label->raycastTarget);
}

// Opened before anything was logged, the console says so; the first line takes its place.
TEST_F(DebugConsoleTest, AnEmptyLogShowsItsEmptyTextUntilTheFirstLine) {
    console->emptyText = "nothing yet";
    platform.Frame();
    Label* label = consoleNode->GetComponent<Label>();
    EXPECT_EQ(label->text, "nothing yet");
    Log::Info("first");
    platform.Frame();
    EXPECT_EQ(label->text, "first\n");
}

TEST_F(DebugConsoleTest, CutToTheNewest4000CharactersPast5000) {
    // 4999 characters and its line feed: 5000, not cut.
    Log::Info(std::string(4999, 'a'));
    EXPECT_EQ(DebugConsole::myLog.size(), 5000u);
    // One more character in front: 5002 > 5000, cut to the first (newest) 4000.
    Log::Info("b");
    EXPECT_EQ(DebugConsole::myLog.size(), 4000u);
    EXPECT_EQ(DebugConsole::myLog.substr(0, 3), "b\na");
}

TEST(DebugConsoleCut, AtTheBoundary) {
    std::string log(4999, 'x');  // the message and its line feed: exactly 5000
    // An empty message adds just its line feed, so each call moves the log by a single character
    // across the limit.
    DebugConsole::Prepend(log, "");
    EXPECT_EQ(log.size(), 5000u);
    DebugConsole::Prepend(log, "");  // 5001: cut
    EXPECT_EQ(log.size(), 4000u);
    EXPECT_EQ(log.substr(0, 2), "\n\n");
}

TEST(DebugConsoleCut, CountsCharactersNotBytes) {
    std::string log;
    for (int i = 0; i < 2499; ++i) log += "\xC3\xA9";  // 2499 characters, 4998 bytes
    DebugConsole::Prepend(log, "\xE2\x82\xAC");          // 2501 characters: kept whole
    // 4998 bytes, 3 for the new character and 1 for the line feed make 5002. A limit counted in
    // bytes would have cut here, but there are only 2501 characters.
    EXPECT_EQ(log.size(), 4998u + 3 + 1);
    std::string longer;
    for (int i = 0; i < 5000; ++i) longer += "\xC3\xA9";
    DebugConsole::Prepend(longer, "z");
    EXPECT_EQ(longer.substr(0, 2), "z\n");
    // The 4000 kept are z, its line feed and 3998 two-byte characters, which makes 2 + 7996 = 7998
    // bytes.
    EXPECT_EQ(longer.size(), 2 + 3998u * 2);  // 4000 characters, none split
}

TEST_F(DebugConsoleTest, StopsListeningWhileDisabled) {
    consoleNode->SetActive(false);
    Log::Info("unseen");
    consoleNode->SetActive(true);
    Log::Info("seen");
    EXPECT_EQ(DebugConsole::myLog, "seen\n");
    Destroy(consoleNode);
    // Destroy takes effect at the end of a frame, so one has to run before the next line is
    // logged.
    platform.Frame();
    Log::Info("after");
    EXPECT_EQ(DebugConsole::myLog, "seen\n");
}

TEST_F(DebugConsoleTest, TwoConsolesKeepEachLineOnce) {
    platform.engine.scene.CreateRoot("Second")->AddComponent<DebugConsole>();
    Log::Info("once");
    EXPECT_EQ(DebugConsole::myLog, "once\n");
    // With the first console hidden the second must go on recording, so listening cannot depend on
    // the console that was created first.
    consoleNode->SetActive(false);
    Log::Info("still");
    EXPECT_EQ(DebugConsole::myLog, "still\nonce\n");
}

// The log keeps listening while hidden behind its key, so opening it shows what happened before.
TEST_F(DebugConsoleTest, AKeyShowsAndHidesItAndItShowsWhatWasLoggedMeanwhile) {
    consoleNode->SetActive(false);
    auto* toggle = platform.engine.scene.CreateRoot("Console toggle")->AddComponent<DebugConsoleToggle>();
    // The link is made while the console is hidden and has to be enough for lines to be recorded
    // before the first opening.
    toggle->console = consoleNode;
    Log::Info("before it was ever opened");
    platform.Frame();
    platform.KeyDown(toggle->toggleKey);
    platform.Frame();
    ASSERT_TRUE(consoleNode->ActiveSelf());
    // The console became active in the frame before; one more lets its label take up the log.
    platform.Frame();
    EXPECT_EQ(consoleNode->GetComponent<Label>()->text, "before it was ever opened\n");
    // The key has to go up, with a frame in between, before the next KeyDown counts as a new
    // press.
    platform.KeyUp(toggle->toggleKey);
    platform.Frame();
    platform.KeyDown(toggle->toggleKey);
    platform.Frame();
    EXPECT_FALSE(consoleNode->ActiveSelf());
    Log::Info("hidden");
    platform.KeyUp(toggle->toggleKey);
    platform.Frame();
    platform.KeyDown(toggle->toggleKey);
    platform.Frame();
    EXPECT_TRUE(consoleNode->ActiveSelf());
    EXPECT_EQ(DebugConsole::myLog, "hidden\nbefore it was ever opened\n");
    // Without its toggle, a hidden console keeps nothing.
    Destroy(&toggle->node());
    platform.Frame();
    consoleNode->SetActive(false);
    Log::Info("unheard");
    EXPECT_EQ(DebugConsole::myLog.find("unheard"), std::string::npos);
}

}  // namespace
}  // namespace chipsmith
