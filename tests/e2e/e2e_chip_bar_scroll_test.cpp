#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <string>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/controls/ChipBarUI.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// A window too narrow for the chip bar's buttons: the bar scrolls with the wheel and with a drag
// that starts on it, and a press that does not move still spawns its chip at once.
class ChipBarScroll : public WorkspaceWindow {
protected:
    void SetUp() override {
        WorkspaceWindow::SetUp();
        OpenWorkspace(700, 500);
        bar = platform->engine.scene.FindObjectOfType<ChipBarUI>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->horizontalScroll->node().ActiveInHierarchy()) << "the buttons must overflow";
        ASSERT_EQ(Offset(), 0);
    }
    float Offset() const { return bar->scrollView->scrollOffset; }
    ChipInteraction& chips() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor->chipInteraction; }
    QPoint OnButton(const std::string& chip) { return InWindow(ChipButton(chip)->ScreenRect().Center()); }
    void Wheel(QPoint at, int notches) {
        QWheelEvent wheel(at, window().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window(), &wheel);
        ASSERT_TRUE(WaitFrames(2));
    }
    void MoveHeld(QPoint to) {
        QMouseEvent move(QEvent::MouseMove, to, window().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &move);
        ASSERT_TRUE(WaitFrames(2));
    }

    ChipBarUI* bar = nullptr;
};

TEST_F(ChipBarScroll, TheWheelOverTheBarScrollsItAndNowhereElse) {
    const QPoint onBar = OnButton("NOT");
    Wheel(onBar, -1);  // towards the user: the later buttons
    EXPECT_NEAR(Offset(), bar->wheelStep, 0.5f);
    Wheel(onBar, -100);  // no further than the last button
    const float end = Offset();
    EXPECT_GT(end, bar->wheelStep);
    Wheel(onBar, -1);
    EXPECT_EQ(Offset(), end);
    Wheel(ToWindow(kEmptyPoint), 3);  // over the work area the bar stays
    EXPECT_EQ(Offset(), end);
    Wheel(onBar, 100);
    EXPECT_EQ(Offset(), 0);
}

TEST_F(ChipBarScroll, ADragOfMoreThanTenPixelsScrollsTheBarAndCancelsTheChipItsPressSpawned) {
    const QPoint start = OnButton("AND");
    QTest::mouseMove(&window(), start);
    QTest::mousePress(&window(), Qt::LeftButton, {}, start);
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_EQ(chips().newChipsToPlace.size(), 1u) << "the press spawns at once";

    MoveHeld(start - QPoint(8, 0));  // within the threshold: still a press
    EXPECT_EQ(chips().newChipsToPlace.size(), 1u);
    EXPECT_EQ(Offset(), 0);

    MoveHeld(start - QPoint(60, 0));
    EXPECT_TRUE(chips().newChipsToPlace.empty());
    EXPECT_NEAR(Offset(), 60, 1.5f);
    MoveHeld(start - QPoint(30, 0));  // the buttons follow the pointer back
    EXPECT_NEAR(Offset(), 30, 1.5f);
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, start - QPoint(30, 0));
    ASSERT_TRUE(WaitFrames(2));
    SaveShot("dragged");
    EXPECT_TRUE(chips().newChipsToPlace.empty());
    EXPECT_TRUE(chips().allChips.empty());

    // Afterwards a plain press spawns again, and moving the chip away leaves the bar alone.
    const QPoint notButton = OnButton("NOT");
    QTest::mousePress(&window(), Qt::LeftButton, {}, notButton);
    ASSERT_TRUE(WaitFrames(2));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, notButton);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(chips().newChipsToPlace.size(), 1u);
    MoveTo({0, 0});
    EXPECT_NEAR(Offset(), 30, 1.5f);
}

}  // namespace
}  // namespace chipsmith::e2e
