/*
 * Exercises the timing view over a small circuit, checking which signals it offers as probes, what
 * it records per simulation step, which steps it shows and what it exports. The fixture builds the
 * circuit and opens the view; a test then adds probes by label, lets simulated time pass, and
 * reads the trace buffer, the window or the written file. Recording goes on while time runs, so
 * tests pause the view before they rely on a fixed number of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Simulation.h"
#include "editor/testing/TimingView.h"
#include "platform/scene/Node.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Sketch.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// The timing view over a workspace holding A -> NOT -> OUT, open.
class TimingViewTest : public WorkspaceFixture {
protected:
    void SetUp() override {
        WorkspaceFixture::SetUp();
        const NamedNot circuit = BuildNamedNot();
        input = circuit.input;
        output = circuit.output;
        // A fatal failure in SetUp keeps the test body from running, so tests may use these
        // pointers without checking them.
        ASSERT_TRUE(input && output);
        view = ShowHidden<TimingView>();
        ASSERT_NE(view, nullptr);
    }
    // Goes through the chooser as a user would: the label's index becomes the chosen value, so
    // "NOT.OUT" among A, OUT, NOT.OUT sets 2. A missing label returns from this helper only, and
    // the calling test carries on.
    void AddProbe(const std::string& label) {
        const std::vector<std::string> labels = view->ChoiceLabels();
        const auto at = std::find(labels.begin(), labels.end(), label);
        ASSERT_NE(at, labels.end()) << label;
        view->choices->SetValue(static_cast<int>(at - labels.begin()));
        view->AddChosenProbe();
    }

    ChipSignal* input = nullptr;
    ChipSignal* output = nullptr;
    TimingView* view = nullptr;
};

TEST_F(TimingViewTest, TheWorkspacesInputsOutputsAndWiresAreTheChoices) {
    EXPECT_EQ(view->ChoiceLabels(), (std::vector<std::string>{"A", "OUT", "NOT.OUT"}));
    EXPECT_EQ(view->choices->options, view->ChoiceLabels());
}

TEST_F(TimingViewTest, EveryStepIsRecordedOnceWithTheValuesOfThatStep) {
    AddProbe("A");
    AddProbe("NOT.OUT");
    AddProbe("A");
    EXPECT_EQ(view->ProbeLabels(), (std::vector<std::string>{"A", "NOT.OUT"})) << "a probe is added once";
    // Time has to pass before the input changes, so that the oldest sample still holds A = 0.
    user.Wait(1.0f);
    input->currentState = 1;  // as a tap on A would
    user.Wait(1.0f);

    const TraceBuffer& buffer = view->buffer();
    ASSERT_GT(buffer.size(), 10u);
    // Neighbouring samples differ by exactly one step, which rules out both skipped and doubled
    // steps.
    for (size_t i = 1; i < buffer.size(); ++i) ASSERT_EQ(buffer.StepAt(i), buffer.StepAt(i - 1) + 1) << "sample " << i;
    EXPECT_EQ(buffer.StepAt(buffer.size() - 1), platform.engine.scene.FindObjectOfType<Simulation>()->simulationFrame());
    // Arguments are sample, then probe in the order added: A is 0 and NOT.OUT is 1, so the two
    // values are opposite in both the oldest and the newest sample.
    EXPECT_EQ(buffer.Probe(0, 0)[0], 0);
    EXPECT_EQ(buffer.Probe(0, 1)[0], 1);
    EXPECT_EQ(buffer.Probe(buffer.size() - 1, 0)[0], 1);
    EXPECT_EQ(buffer.Probe(buffer.size() - 1, 1)[0], 0);
    EXPECT_FALSE(view->plot->shapes.empty());

    view->SetPaused(true);
    const size_t held = buffer.size();
    user.Wait(0.5f);
    EXPECT_EQ(buffer.size(), held);
}

TEST_F(TimingViewTest, ZoomScrollAndCursorChooseWhatIsInView) {
    AddProbe("A");
    user.Wait(3.0f);
    view->SetPaused(true);
    user.Frame();
    const size_t n = view->buffer().size();
    // The quarter-size window checked below can only be full if more steps than that were
    // recorded.
    ASSERT_GT(n, TimingView::kDefaultSteps / 4);
    view->Zoom(true);
    view->Zoom(true);
    user.Frame();
    const size_t shown = TimingView::kDefaultSteps / 4;
    EXPECT_EQ(view->window().count, shown);
    EXPECT_EQ(view->window().first, n - shown) << "the newest steps are in view";
    view->ScrollTo(0);
    user.Frame();
    EXPECT_EQ(view->window().first, 0u) << "scrolled to the oldest";

    // One unit past the label column falls on the first step in view, which is step index 0 after
    // the scroll.
    view->PutCursorAt(TracePlot::kLabelWidth + 1);
    user.Frame();
    EXPECT_EQ(view->window().cursor, 0);
    EXPECT_EQ(view->cursorText->text, "step " + std::to_string(view->buffer().StepAt(0)) + ": A = 0");
    for (int i = 0; i < 10; ++i) view->Zoom(false);
    user.Frame();
    EXPECT_EQ(view->window().count, view->buffer().capacity()) << "at most the steps kept";
}

TEST_F(TimingViewTest, ExportWritesTheRecordedStepsUnderTheProbesLabels) {
    EXPECT_FALSE(view->Export()) << "nothing to write without probes";
    AddProbe("OUT");
    user.Wait(0.5f);
    view->SetPaused(true);
    ASSERT_TRUE(view->Export());
    const std::string vcd = FileSystem::ReadAllText(view->lastExport()).value_or("");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(vcd.rfind("$version chipsmith $end\n", 0), 0u) << vcd;
    EXPECT_NE(vcd.find("$var wire 1 ! OUT $end"), std::string::npos) << vcd;
    // A stays 0, so OUT is 1 at the oldest step; "!" is the identifier declared for OUT above.
    EXPECT_NE(vcd.find("#" + std::to_string(view->buffer().StepAt(0)) + "\n1!\n"), std::string::npos) << vcd;
    EXPECT_EQ(view->lastExport().parent_path(), view->exportFolder);
    EXPECT_NE(view->status->text.find(view->lastExport().string()), std::string::npos);
}

}  // namespace
}  // namespace chipsmith
