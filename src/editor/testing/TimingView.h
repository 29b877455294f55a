#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/testing/TracePlot.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "traces/TraceBuffer.h"

namespace chipsmith {

class Chip;
class ChipDefinition;
class ChipEditor;
class Dropdown;
class Label;
class Simulation;
class Sketch;
class Slider;

// Signals of the workspace over time. Probes are picked from the workspace's inputs and outputs
// (a group as one probe) and its wires (by the pin that drives them); every step of the
// workspace's circuit records their values, the last 10,000 steps kept, and the plot shows them
// as traces. Paused, nothing more is recorded and the view can be scrolled through what was;
// zoom sets how many steps the width shows; a press on the plot puts the cursor there and the
// cursor line tells every probe's value at that step. Export writes the probes' recorded steps
// as a VCD file into `exportFolder`.
class TimingView final : public Component {
public:
    CHIPSMITH_CLONEABLE(TimingView)

    static constexpr size_t kMinSteps = 10;
    static constexpr size_t kDefaultSteps = 100;

    // Set up with the scene.
    Linked<Simulation*> simulation{this};
    Linked<Dropdown*> choices{this};
    Linked<Sketch*> plot{this};
    Linked<Label*> cursorText{this};
    Linked<Label*> status{this};
    Linked<Slider*> scroll{this};
    std::filesystem::path exportFolder;

    void Start() override;
    void LateUpdate() override;

    // The choice of the drop-down, added as a probe (not twice).
    void AddChosenProbe();
    void RemoveLastProbe();
    void SetPaused(bool paused);
    void Zoom(bool in);
    // The newest steps in view at 1, the oldest at 0.
    void ScrollTo(float position);
    void PutCursorAt(float x);
    // False, with the reason on the status line, when the file could not be written.
    bool Export();

    const TraceBuffer& buffer() const { return buffer_; }
    std::vector<std::string> ChoiceLabels() const;
    std::vector<std::string> ProbeLabels() const;
    const TraceWindow& window() const { return window_; }
    const std::filesystem::path& lastExport() const { return lastExport_; }

private:
    // A member of a probe: a chip's output pin, or (pin -1) an interface signal's own value.
    struct Member {
        Ref<Chip> chip;
        int pin = -1;
        uint32_t component = 0;  // in the circuit it was resolved for
        bool found = false;
    };
    struct Probe {
        std::string label;
        std::vector<Member> members;
    };

    std::vector<Probe> Candidates(const ChipEditor& editor) const;
    void RefreshChoices();
    // Finds the probes' members in the workspace circuit after it was built again.
    void Resolve();
    void Record();
    void Redraw();
    void ShowCursor();
    void ProbesChanged();

    std::vector<Probe> choices_;
    std::vector<Probe> probes_;
    TraceBuffer buffer_;
    std::vector<int> sample_;
    const ChipDefinition* resolvedFor_ = nullptr;
    int lastStep_ = -1;
    bool paused_ = false;
    bool dirty_ = true;
    size_t visibleSteps_ = kDefaultSteps;
    size_t stepsBack_ = 0;  // how far the view is from the newest step
    long cursor_ = -1;      // a step number, -1 for none
    int framesToRefresh_ = 0;
    TraceWindow window_;
    std::filesystem::path lastExport_;
};

}  // namespace chipsmith
