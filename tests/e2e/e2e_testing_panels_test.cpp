/*
 * Drives two testing tools through simulated clicks and keys, then checks both the panels' own
 * state and what reaches the workspace. The fixture lays chip files into the project folder before
 * the workspace opens, and each test then reopens XOR and opens its tool from a button. The first
 * test runs a passing table, types a partly wrong one and runs that; the second records probes,
 * pauses, places a cursor and exports. The steps within a test build on one another, so their
 * order matters.
 */
#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <string>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "editor/testing/TablePanel.h"
#include "editor/testing/TimingView.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceTable.h"
#include "platform/graphics/Renderer.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Sketch.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// The test table panel and the timing view in the real window, over the classic chips: XOR
// reopened from its file with its table.
class TestingPanels : public WorkspaceWindow {
protected:
    void SetUp() override {
        WorkspaceWindow::SetUp();
        fs::create_directories(ProjectFolder());
        // Copying a folder onto an existing folder copies its contents, not the folder itself.
        // Subfolders come along, and a file already there is replaced, where the default would be
        // to throw. This has to precede OpenWorkspace so that the project is complete when the
        // window opens.
        fs::copy(fs::path(CHIPSMITH_TEST_DATA) / "tables" / "SaveData" / "Classic", ProjectFolder(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        OpenWorkspace();
    }
    Scene& scene() { return platform->engine.scene; }
    // The path must lead to a node that carries a Button, as both results are dereferenced
    // directly.
    Button& ButtonAt(const std::string& path) { return *scene().Find(path, true)->GetComponent<Button>(); }

    // The edit control, and the chip file typed into the dialog it opens.
    void Reopen(const std::string& fileName) {
        ClickUI(ButtonAt("/UI Manager/Edit"));
        PickInFileDialog(fileName);
    }
};

TEST_F(TestingPanels, TheTablePanelRunsTheReopenedChipsTableAndMarksRowsAndFailingOutputs) {
    Reopen("XOR.txt");
    ClickUI(ButtonAt("/UI Manager/Tests"));
    auto* panel = scene().FindObjectOfType<TablePanel>();
    ASSERT_NE(panel, nullptr) << "the panel opens";
    EXPECT_NE(panel->editor->text().find("(a ^ b)"), std::string::npos) << "the chip's table came with it";

    ClickUI(ButtonAt("/UI Manager/Test Table/Run"));
    EXPECT_EQ(panel->lastCheck().passed, 4u);
    EXPECT_EQ(panel->lastCheck().failed, 0u);
    EXPECT_EQ(panel->summary->text, "4 rows passed, 0 rows failed");
    SaveShot("passed");

    // Typed into the editor as a user types, with a chip selected: the keys edit the table and
    // reach no chip (Delete would delete it, E and Q turn it).
    auto* edit = qobject_cast<QPlainTextEdit*>(platform->mirror().WidgetOf(*panel->editor));
    ASSERT_NE(edit, nullptr);
    // A reference to the live list, so the size check after the typing sees any removal.
    const auto& chips = WorkbenchIn(platform->engine.scene)->activeChipEditor->chipInteraction->allChips;
    ASSERT_EQ(chips.size(), 4u);
    Click(chips[0]->node().Position().XY());
    ASSERT_EQ(WorkbenchIn(platform->engine.scene)->activeChipEditor->chipInteraction->selectedChips.size(), 1u);
    // Kept for comparison after the typing, whose first line contains both e and q.
    const float rotation = chips[0]->node().LocalRotation();
    platform->window().activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&platform->window()));
    ClickInWindow(InWindow(panel->editor->ScreenRect().Center()));
    ASSERT_EQ(QApplication::focusWidget(), edit) << "a click puts the keyboard into the editor";
    // Select all and Delete empty the editor, so the typed lines become the whole table and the
    // text can be compared exactly.
    QTest::keyClick(&window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window(), Qt::Key_Delete);
    // The Return after each line gives the table its closing newline. Of the two rows, 0 0 0 holds
    // for XOR and 1 1 1 does not, since 1 XOR 1 is 0: one pass and one failure.
    for (const char* line : {"# eq", "A B OUT", "0 0 0", "1 1 1"}) {
        for (const char* c = line; *c; ++c) QTest::keyClick(&window(), *c);
        QTest::keyClick(&window(), Qt::Key_Return);
    }
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_EQ(WorkbenchIn(platform->engine.scene)->table->text(), "# eq\nA B OUT\n0 0 0\n1 1 1\n");
    EXPECT_EQ(chips.size(), 4u) << "Delete reached no chip";
    EXPECT_EQ(chips[0]->node().LocalRotation(), rotation) << "E and Q reached no chip";

    ClickUI(ButtonAt("/UI Manager/Test Table/Run"));
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_NE(QApplication::focusWidget(), edit) << "a press elsewhere gives the keyboard back to the workspace";
    EXPECT_EQ(panel->lastCheck().passed, 1u);
    EXPECT_EQ(panel->lastCheck().failed, 1u);
    EXPECT_NE(panel->results->text.find("line 4: fail"), std::string::npos) << panel->results->text;
    EXPECT_NE(panel->results->text.find("OUT expected 1 got 0"), std::string::npos) << panel->results->text;
    const ChipSignal& out = *WorkbenchIn(platform->engine.scene)->activeChipEditor->outputsEditor->signals[0];
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(out.wireRenderer->material().color, (Color{0.95f, 0.2f, 0.2f, 1}));
    SaveShot("failed");
}

TEST_F(TestingPanels, TheTimingViewShowsTheProbesAsTraces) {
    Reopen("XOR.txt");
    ClickUI(ButtonAt("/UI Manager/Timing"));
    auto* view = scene().FindObjectOfType<TimingView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFrames(2));
    const std::vector<std::string> choices = view->ChoiceLabels();
    // Guards the range below, which reads three entries from the start.
    ASSERT_GE(choices.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(choices.begin(), choices.begin() + 3), (std::vector<std::string>{"A", "B", "OUT"}));
    // Adds A and OUT and skips B, so in the buffer probe 0 is A and probe 1 is OUT.
    for (int choice : {0, 2}) {
        view->choices->SetValue(choice);
        ClickUI(ButtonAt("/UI Manager/Timing View/Add probe"));
    }
    EXPECT_EQ(view->ProbeLabels(), (std::vector<std::string>{"A", "OUT"}));
    // A toggled on, then steps for the traces to show it.
    ChipSignal& a = *WorkbenchIn(platform->engine.scene)->activeChipEditor->inputsEditor->signals[0];
    // Lets some steps be recorded while A is still off; the first sample is expected to be 0.
    QTest::qWait(600);
    const Vec2 disc = a.node().Position().XY();
    // Right of the centre, because the left half of the disc lies under the bar's handle.
    Click({disc.x + 0.12f, disc.y});
    QTest::qWait(1200);
    ASSERT_GT(view->buffer().size(), 5u);
    const TraceBuffer& buffer = view->buffer();
    EXPECT_EQ(buffer.Probe(0, 0)[0], 0);
    EXPECT_EQ(buffer.Probe(buffer.size() - 1, 0)[0], 1) << "A is on at the end";
    // B is never switched on, so OUT is 1 XOR 0, which is 1.
    EXPECT_EQ(buffer.Probe(buffer.size() - 1, 1)[0], 1) << "and so is A XOR 0";

    // The toggle's word is what a user presses.
    const Rect pause = scene().Find("/UI Manager/Timing View/Pause", true)->GetComponent<Toggle>()->ScreenRect();
    ClickInWindow(InWindow({pause.x + 30, pause.y + pause.height / 2}));
    // Copied as a number after the pause, since the buffer itself is read again after the wait.
    const size_t held = view->buffer().size();
    QTest::qWait(400);
    EXPECT_EQ(view->buffer().size(), held) << "paused, nothing is recorded";
    const Rect plot = scene().Find("/UI Manager/Timing View/Traces", true)->GetComponent<Sketch>()->ScreenRect();
    // Starts past the label column, so the click lands among the traces.
    ClickInWindow(InWindow({plot.x + TracePlot::kLabelWidth + 20, plot.y + plot.height * 0.5f}));
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_NE(view->window().cursor, -1);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(view->cursorText->text.rfind("step ", 0), 0u) << view->cursorText->text;

    // The traces are on screen: the trace colour in the plot.
    const QImage shot = Screenshot();
    int traced = 0;
    // Leaves out the label column, so only pixels of the trace area are counted.
    for (int y = static_cast<int>(plot.y); y < static_cast<int>(plot.y + plot.height); ++y)
        for (int x = static_cast<int>(plot.x + TracePlot::kLabelWidth); x < static_cast<int>(plot.x + plot.width); ++x)
            traced += Near(shot.pixel(x, y), QColor(115, 230, 128), 20);
    EXPECT_GT(traced, 50);
    SaveShot("traces");

    ClickUI(ButtonAt("/UI Manager/Timing View/Export VCD"));
    ASSERT_FALSE(view->lastExport().empty());
    // A failed read becomes empty text, which makes the checks below fail and not throw.
    const std::string vcd = FileSystem::ReadAllText(view->lastExport()).value_or("");
    // VCD gives each variable a short printable code: the first probe has an exclamation mark and
    // the second a double quote, the next ASCII character. The 1 is the width in bits.
    EXPECT_NE(vcd.find("$var wire 1 ! A $end"), std::string::npos) << vcd;
    EXPECT_NE(vcd.find("$var wire 1 \" OUT $end"), std::string::npos) << vcd;
}

}  // namespace
}  // namespace chipsmith::e2e
