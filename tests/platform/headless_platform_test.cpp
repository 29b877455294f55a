/*
 * Drives the headless platform by hand and checks what one frame does with input, time, the
 * window, file dialogs and text measuring. The fixture's tests feed events such as key presses or
 * touches, call Frame to let the engine consume them, then read the engine's state or a shared
 * log. Input calls change the snapshot at once, while Frame ends the one-frame edges, so where a
 * test places its Frame calls decides what it sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/input/Input.h"
#include "platform/services/Routine.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

// Writes what each hook of a frame saw into a shared list.
class Recorder final : public Component {
public:
    CHIPSMITH_CLONEABLE(Recorder)
    std::vector<std::string>* log = nullptr;

    // Words are appended in a fixed order (down, held, up, text), so a frame with several of them
    // gives one predictable string to compare.
    void Update() override {
        std::string line = "update";
        if (input().GetMouseButtonDown(0)) line += " down";
        if (input().GetMouseButton(0)) line += " held";
        if (input().GetMouseButtonUp(0)) line += " up";
        if (!input().inputString().empty()) line += " text=" + input().inputString();
        // log is used without a null check, so it has to be set before the first frame runs.
        log->push_back(line);
    }
    void LateUpdate() override { log->push_back("late"); }
};

// The wait is short enough to end within one default frame. The list is passed as a pointer that
// the suspended coroutine keeps, so it must outlive the routine.
Routine WaitThenLog(std::vector<std::string>* log) {
    co_await WaitForSeconds{0.01f};
    log->push_back("routine");
}

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    // Declared after platform and so destroyed before it: hooks and routines may write here while
    // frames run, but not while the platform is torn down.
    std::vector<std::string> log;

    Recorder* AddRecorder() {
        auto* r = platform.engine.scene.CreateRoot("Recorder")->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

TEST_F(HeadlessTest, FrameRoutesInputToTheInterfaceBeforeUpdatesAndClearsEdgesAfter) {
    AddRecorder();
    auto* button = platform.engine.scene.CreateRoot("Button")->AddComponent<Button>();
    button->onPointerDown.Add([&] { log.push_back("pointer down"); });
    button->onClick.Add([&] { log.push_back("click"); });
    // The null owner ties the routine to no component, so it runs until its body ends.
    platform.engine.routines.Start(nullptr, WaitThenLog(&log));

    // This is the middle of the default 1600 by 900 screen. The Button is given no placement of
    // its own, so the test relies on it covering this point.
    platform.MovePointer({800, 450});
    platform.Press();
    platform.Type("k");
    platform.Frame();
    platform.Frame();  // still held; the edges are gone
    platform.Release();
    platform.Frame();
    platform.Frame();

    // Each row is one Frame call. The pointer events come ahead of the update line of their frame,
    // and the routine resumes after LateUpdate. The typed text shows up in the first frame only,
    // and the click comes with the release, not the press.
    EXPECT_EQ(log, (std::vector<std::string>{"pointer down", "update down held text=k", "late", "routine",
                                             "update held", "late",
                                             "click", "update up", "late",
                                             "update", "late"}));
}

TEST_F(HeadlessTest, FrameAdvancesVirtualTime) {
    platform.Frame(0.5f);
    platform.Frames(3, 0.25f);
    // 0.5 + 3 * 0.25 = 1.25 seconds over four frames; deltaTime keeps the last step only.
    EXPECT_FLOAT_EQ(platform.engine.clock.time, 1.25f);
    EXPECT_FLOAT_EQ(platform.engine.clock.deltaTime, 0.25f);
    EXPECT_EQ(platform.engine.clock.frameCount, 4);
    // Far beyond where a float clock stops taking 0.1 s steps (2^20 s), frames still add up.
    platform.engine.clock.time = 2'000'000;
    platform.Frames(10, 0.1f);
    // Near 2,000,000 neighbouring floats are 0.125 apart, so a float clock would round each 0.1
    // step up to 0.125 and end 1.25 s later instead of 1 s. The tolerance leaves room for the tiny
    // error of 0.1f itself.
    EXPECT_NEAR(platform.engine.clock.time, 2'000'001, 1e-6);
}

TEST_F(HeadlessTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    // A reference, not a copy, so the checks below see each change as soon as the platform call
    // returns.
    const InputSnapshot& in = platform.engine.input;
    auto bit = [](Key k) { return static_cast<size_t>(k); };
    platform.KeyDown(Key::Delete);
    EXPECT_TRUE(in.keysDown.test(bit(Key::Delete)));
    EXPECT_TRUE(in.keysHeld.test(bit(Key::Delete)));
    EXPECT_TRUE(in.text.empty());  // keys type nothing
    platform.Frame();
    EXPECT_FALSE(in.keysDown.test(bit(Key::Delete)));
    EXPECT_TRUE(in.keysHeld.test(bit(Key::Delete)));
    platform.KeyUp(Key::Delete);
    EXPECT_FALSE(in.keysHeld.test(bit(Key::Delete)));
}

// A modifier let go in the frame its key went down in (a shortcut typed quickly) still reads as
// held for that frame, and no longer after it; let go on its own, it reads as let go.
TEST_F(HeadlessTest, AModifierLetGoInTheFrameOfItsKeyReadsAsHeldForThatFrame) {
    platform.KeyDown(Key::LeftControl);
    // Ends the frame in which Control went down, so that from here on it is merely held and C is
    // the only new key.
    platform.Frame();
    platform.KeyDown(Key::C);
    platform.KeyUp(Key::C);
    platform.KeyUp(Key::LeftControl);
    EXPECT_TRUE(Input(platform.engine).GetKey(Key::LeftControl));
    EXPECT_TRUE(Input(platform.engine).GetKeyDown(Key::C));
    EXPECT_FALSE(Input(platform.engine).GetKey(Key::C));  // held by nothing: it went down last
    platform.Frame();
    EXPECT_FALSE(Input(platform.engine).GetKey(Key::LeftControl));

    platform.KeyDown(Key::LeftAlt);
    platform.Frame();
    // No other key goes down in this frame, so nothing keeps Alt held and the release shows at
    // once, without a Frame.
    platform.KeyUp(Key::LeftAlt);
    EXPECT_FALSE(Input(platform.engine).GetKey(Key::LeftAlt));
}

TEST_F(HeadlessTest, FirstTouchDrivesThePointerAndTheButton) {
    const InputSnapshot& in = platform.engine.input;
    // The second argument is the tap count. Touch simulation is on by default, so the same call
    // also moves the pointer and presses button 0.
    platform.TouchBegin({100, 200}, 2);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches[0].tapCount, 2);
    EXPECT_EQ(in.pointer, Vec2(100, 200));
    EXPECT_TRUE(in.buttonDown[0]);
    platform.Frame();

    platform.TouchBegin({500, 500}, 1, 1);  // a second finger leaves the pointer alone
    platform.TouchMove({110, 210});
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.pointer, Vec2(110, 210));
    platform.Frame();

    // Lifting the second finger must not release the button, which belongs to the first. Calls
    // without an id act on that first finger.
    platform.TouchEnd(1);
    EXPECT_FALSE(in.buttonUp[0]);
    platform.TouchEnd();
    EXPECT_TRUE(in.buttonUp[0]);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    // Ended touches stay in the list until the frame is over so that code can read their last
    // phase; after it both fingers are gone.
    platform.Frame();
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(HeadlessTest, TouchWithoutMouseSimulationLeavesThePointer) {
    // Must be set before the touch begins, as TouchBegin is where the pointer and button would
    // change.
    platform.simulateMouseWithTouches = false;
    platform.MovePointer({1, 1});
    platform.TouchBegin({100, 200});
    EXPECT_EQ(platform.engine.input.pointer, Vec2(1, 1));
    EXPECT_FALSE(platform.engine.input.buttonDown[0]);
}

TEST_F(HeadlessTest, ScreenRecordsWhatTheApplicationAsks) {
    HeadlessScreen& screen = platform.screen;
    EXPECT_EQ(screen.Width(), 1600);
    EXPECT_EQ(screen.Height(), 900);
    // The extra parentheses stop the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(screen.Resolutions().back(), (Resolution{1920, 1080}));

    screen.SetResolution(1280, 720, FullScreenMode::FullScreenWindow);
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_TRUE(screen.FullScreen());
    screen.SetFullScreen(false);
    EXPECT_EQ(screen.Mode(), FullScreenMode::Windowed);

    int quits = 0;
    screen.onQuit.Add([&] { ++quits; });
    screen.Quit();
    // A second request leaves the state as it is and does not raise onQuit again, so handlers run
    // once however often quitting is asked for.
    screen.Quit();
    EXPECT_TRUE(screen.QuitRequested());
    EXPECT_EQ(quits, 1);

    screen.OpenURL("https://example.org/a");
    EXPECT_EQ(screen.OpenedURLs(), std::vector<std::string>{"https://example.org/a"});
}

TEST_F(HeadlessTest, FileDialogWaitsForTheTestOrTakesAQueuedAnswer) {
    std::vector<std::vector<std::string>> answers;
    auto record = [&](const std::vector<std::string>& paths) { answers.push_back(paths); };
    HeadlessFileDialog& dialog = platform.fileDialog;

    // With no answer queued the request stays pending and the callback runs only when
    // AnswerPending supplies paths.
    dialog.OpenFile({"Import", "/shared", "txt", "Import"}, record);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog.PendingCount(), 1u);
    EXPECT_TRUE(dialog.AnswerPending({"/shared/A.txt"}));
    EXPECT_FALSE(dialog.CancelPending());  // nothing waits any more

    // Queued ahead of the request, so OpenFile below calls back with it straight away. An empty
    // list is a valid answer and still reaches the callback.
    dialog.AnswerNextDialog({});
    dialog.OpenFile({"Open", "/x", "", "Open"}, record);

    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::vector<std::string>{"/shared/A.txt"});
    EXPECT_TRUE(answers[1].empty());
    ASSERT_EQ(dialog.Requests().size(), 2u);
    EXPECT_EQ(dialog.Requests()[0].extension, "txt");
    EXPECT_EQ(dialog.Requests()[1].title, "Open");
}

TEST(HeadlessTextMetricsTest, MeasuresCharactersAndLines) {
    struct Case {
        const char* text;
        float width, height;  // at font size 10
    };
    const Case cases[] = {{"", 0, 12},          {"abc", 18, 12},   {"ab\nabcd", 24, 24},
                          {"a\n", 6, 24},       {"\xC3\xA9t\xC3\xA9", 18, 12}};
    HeadlessTextMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Vec2 size = metrics.Measure(c.text, 10);
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
        // The third argument must not affect the size.
        EXPECT_EQ(metrics.Measure(c.text, 10, true), size);
    }
}

}  // namespace
}  // namespace chipsmith
