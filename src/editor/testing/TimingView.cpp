/*
 * Samples chosen signals and pins as the simulation steps, draws a window of the samples with a
 * cursor, and exports them as a VCD file. Candidates offers the probes, AddChosenProbe copies one
 * into probes_, and ProbesChanged sizes buffer_ and sample_ to match. LateUpdate then drives the
 * rest: it records when the step number has changed and redraws when dirty_ is set. Zooming,
 * scrolling, pausing and moving the cursor just change state and set dirty_, so several changes in
 * one frame cost one redraw.
 */
#include "editor/testing/TimingView.h"

#include <algorithm>
#include <map>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Simulation.h"
#include "editor/localisation/TranslatedSentence.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkspaceCircuit.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Sketch.h"
#include "simulation/ChipKind.h"
#include "traces/VcdWriter.h"

namespace chipsmith {

namespace {

constexpr int kRefreshFrames = 30;  // how often the choices follow renamed signals

std::string PinLabel(const Pin& pin, size_t index) { return pin.pinName.empty() ? std::to_string(index) : pin.pinName; }

}  // namespace

void TimingView::Start() {
    buffer_.SetProbes({});
    if (plot) {
        plot->onPress.Add(this, [this](Vec2 at) { PutCursorAt(at.x); });
        plot->onDrag.Add(this, [this](Vec2 at) { PutCursorAt(at.x); });
    }
    if (scroll) scroll->onValueChanged.Add(this, [this](float v) { ScrollTo(v); });
    RefreshChoices();
}

std::vector<TimingView::Probe> TimingView::Candidates(const ChipEditor& editor) const {
    std::vector<Probe> found;
    // Signals of one bar sharing a name are one probe, a group.
    const auto addBar = [&](const ChipInterfaceEditor* bar, bool inputs) {
        if (!bar) return;
        // One map for each bar, so an input and an output of the same name stay separate probes.
        std::map<std::string, size_t> byName;
        for (ChipSignal* signal : bar->signals) {
            const std::vector<Pin*>& pins = inputs ? signal->outputPins : signal->inputPins;
            if (!signal || pins.empty() || !pins[0]) continue;
            const std::string name = pins[0]->pinName;
            // A known name keeps its old position and `fresh` is false: signals A, A, B on the
            // first bar give a probe A with two members and a probe B with one.
            const auto [at, fresh] = byName.emplace(name, found.size());
            if (fresh) found.push_back({name, {}});
            // Pin -1 stands for the signal itself; Record then reads the signal's value instead of
            // an output pin's.
            found[at->second].members.push_back({Ref<Chip>(signal), -1});
        }
    };
    addBar(editor.inputsEditor, true);
    addBar(editor.outputsEditor, false);
    if (!editor.chipInteraction) return found;
    std::map<std::string, int> seen;
    for (Chip* chip : editor.chipInteraction->allChips) {
        if (!chip) continue;
        for (size_t k = 0; k < chip->outputPins.size(); ++k) {
            const Pin* pin = chip->outputPins[k];
            // Output pins that lead nowhere are not offered.
            if (!pin || pin->childPins.empty()) continue;
            std::string label = chip->chipName + "." + PinLabel(*pin, k);
            // Repeated labels are numbered in the order of allChips: a second chip "AND" with an
            // unnamed first output gives "AND.0 #2". AddChosenProbe tells probes apart by label
            // alone.
            if (const int n = ++seen[label]; n > 1) label += " #" + std::to_string(n);
            found.push_back({label, {{Ref<Chip>(chip), static_cast<int>(k)}}});
        }
    }
    return found;
}

std::vector<std::string> TimingView::ChoiceLabels() const {
    std::vector<std::string> labels;
    for (const Probe& p : choices_) labels.push_back(p.label);
    return labels;
}

std::vector<std::string> TimingView::ProbeLabels() const {
    std::vector<std::string> labels;
    for (const Probe& p : probes_) labels.push_back(p.label);
    return labels;
}

void TimingView::RefreshChoices() {
    framesToRefresh_ = kRefreshFrames;
    const ChipEditor* editor = simulation ? simulation->chipEditor.get() : nullptr;
    choices_ = editor ? Candidates(*editor) : std::vector<Probe>{};
    if (!choices) return;
    std::vector<std::string> labels = ChoiceLabels();
    // The control is touched only when a label has changed. If the list shrinks from 5 to 3, a
    // choice of 4 becomes 2; an empty list gives -1, which AddChosenProbe turns down.
    if (labels != choices->options) {
        choices->options = std::move(labels);
        choices->SetValueWithoutNotify(std::min(choices->value(), static_cast<int>(choices->options.size()) - 1));
    }
}

void TimingView::AddChosenProbe() {
    // After the refresh the control's options and choices_ have the same labels in the same order,
    // so the control's value can index choices_.
    RefreshChoices();
    if (!choices || choices->value() < 0 || static_cast<size_t>(choices->value()) >= choices_.size()) return;
    const Probe& chosen = choices_[static_cast<size_t>(choices->value())];
    if (std::any_of(probes_.begin(), probes_.end(), [&](const Probe& p) { return p.label == chosen.label; })) return;
    // A copy, so that later refreshes of choices_ leave the probe as it was chosen.
    probes_.push_back(chosen);
    ProbesChanged();
}

void TimingView::RemoveLastProbe() {
    if (probes_.empty()) return;
    probes_.pop_back();
    ProbesChanged();
}

void TimingView::ProbesChanged() {
    std::vector<uint32_t> widths;
    size_t members = 0;
    for (const Probe& p : probes_) {
        widths.push_back(static_cast<uint32_t>(p.members.size()));
        members += p.members.size();
    }
    buffer_.SetProbes(std::move(widths));
    // One flat slot for each member, probe after probe: widths 2 and 1 make three slots.
    sample_.assign(members, 0);
    // Makes the next Record look the members up again, as a newly added probe has no component
    // numbers yet.
    resolvedFor_ = nullptr;
    stepsBack_ = 0;
    cursor_ = -1;
    dirty_ = true;
}

void TimingView::Resolve() {
    WorkspaceCircuit& workspace = simulation->workspaceCircuit();
    // Remembered so that the search below is repeated only when the circuit has another root, not
    // at each sample.
    resolvedFor_ = &workspace.circuit().root();
    const std::vector<Chip*>& members = workspace.members();
    for (Probe& probe : probes_)
        for (Member& member : probe.members) {
            // A chip's position in this list serves as its component number in the circuit. One
            // that is gone or not in the list is marked as not found, and Record gives it -2.
            const auto at = std::find(members.begin(), members.end(), member.chip.get());
            member.found = member.chip && at != members.end();
            member.component = member.found ? static_cast<uint32_t>(at - members.begin()) : 0;
        }
}

void TimingView::Record() {
    const Circuit& circuit = simulation->workspaceCircuit().circuit();
    if (&circuit.root() != resolvedFor_) Resolve();
    size_t i = 0;
    for (const Probe& probe : probes_)
        for (const Member& member : probe.members) {
            int value = -2;  // neither a level nor high impedance: gone from the circuit
            if (member.found) {
                const ChipDefinition::Component& component = circuit.root().component(member.component);
                // The pin number dates from when the probe was chosen, so it is checked against
                // the component's output count before it is used.
                value = member.pin < 0 ? circuit.SignalValue(member.component)
                        : static_cast<uint32_t>(member.pin) < component.outputCount
                            ? circuit.PinValue(component.OutputPin(static_cast<uint32_t>(member.pin)))
                            : -2;
            }
            // The order must match the widths given in ProbesChanged, probe by probe and member by
            // member.
            sample_[i++] = value;
        }
    buffer_.Record(circuit.stepNumber(), sample_);
    dirty_ = true;
}

void TimingView::LateUpdate() {
    if (!simulation) return;
    if (--framesToRefresh_ <= 0) RefreshChoices();
    const int step = simulation->workspaceCircuit().circuit().stepNumber();
    // Compared once a frame, so several steps within one frame leave a single sample.
    if (step != lastStep_) {
        // Kept up to date while paused too, so resuming records nothing until the simulation moves
        // on.
        lastStep_ = step;
        if (!paused_ && !probes_.empty()) Record();
    }
    if (dirty_) Redraw();
}

void TimingView::SetPaused(bool paused) {
    paused_ = paused;
    // Resuming brings the view back to the newest samples.
    if (!paused_) stepsBack_ = 0;
    dirty_ = true;
}

void TimingView::Zoom(bool in) {
    // Halves or doubles the steps in view, no lower than kMinSteps and no higher than the buffer's
    // capacity.
    visibleSteps_ = in ? std::max(kMinSteps, visibleSteps_ / 2) : std::min(buffer_.capacity(), visibleSteps_ * 2);
    dirty_ = true;
}

void TimingView::ScrollTo(float position) {
    const size_t hidden = buffer_.size() > visibleSteps_ ? buffer_.size() - visibleSteps_ : 0;
    // Position 1 is the newest end. With 300 samples and 100 in view, 200 are hidden, and position
    // 0.25 gives 150 steps back; the added 0.5 rounds to the nearest step.
    stepsBack_ = static_cast<size_t>((1.0f - std::clamp(position, 0.0f, 1.0f)) * static_cast<float>(hidden) + 0.5f);
    dirty_ = true;
}

void TimingView::PutCursorAt(float x) {
    if (!plot) return;
    const long sample = TracePlot::SampleAt(x, window_, plot->size);
    // The step number is kept, not the sample's index, so the cursor stays on its step as samples
    // are added. A point outside the recorded samples removes it.
    cursor_ = sample >= 0 && static_cast<size_t>(sample) < buffer_.size() ? buffer_.StepAt(static_cast<size_t>(sample)) : -1;
    dirty_ = true;
}

void TimingView::Redraw() {
    dirty_ = false;
    const size_t n = buffer_.size();
    const size_t hidden = n > visibleSteps_ ? n - visibleSteps_ : 0;
    // Zooming out leaves fewer hidden samples, so an earlier scroll may reach too far back.
    stepsBack_ = std::min(stepsBack_, hidden);
    window_.count = visibleSteps_;
    // With 200 hidden and 50 steps back the window starts at sample 150.
    window_.first = hidden - stepsBack_;
    window_.cursor = -1;
    // Turns the cursor's step into an index for this drawing. A step the buffer does not hold
    // leaves -1, and ShowCursor then clears its text.
    for (size_t i = 0; cursor_ >= 0 && i < n; ++i)
        if (buffer_.StepAt(i) == cursor_) window_.cursor = static_cast<long>(i);
    // The inverse of ScrollTo, set without notifying so that it does not come back as a scroll by
    // the user.
    if (scroll && hidden > 0) scroll->SetValueWithoutNotify(1.0f - static_cast<float>(stepsBack_) / static_cast<float>(hidden));
    if (plot) {
        TracePlot::Draw(buffer_, ProbeLabels(), window_, plot->size, plot->shapes);
        ++plot->revision;
    }
    ShowCursor();
}

void TimingView::ShowCursor() {
    if (!cursorText) return;
    if (window_.cursor < 0) {
        ShowTranslated(*cursorText, {});
        return;
    }
    std::string values;
    for (size_t p = 0; p < buffer_.probeCount(); ++p)
        values += (values.empty() ? "" : "   ") + probes_[p].label + " = " +
                  TraceBuffer::Format(buffer_.Probe(static_cast<size_t>(window_.cursor), p));
    // The probes' labels are names: they stay as they are in every language.
    ShowTranslated(*cursorText, {{"Timing_Cursor", "step {0}: {1}", {std::to_string(cursor_), values}}});
}

bool TimingView::Export() {
    const auto say = [this](Sentence sentence) {
        if (status) ShowTranslated(*status, {std::move(sentence)});
    };
    if (probes_.empty() || buffer_.size() == 0) return false;
    // Named after the newest step, so exporting twice at the same step uses the same path.
    const std::filesystem::path path = exportFolder / ("trace-" + std::to_string(buffer_.StepAt(buffer_.size() - 1)) + ".vcd");
    std::vector<VcdWriter::Signal> signals;
    for (const Probe& p : probes_) signals.push_back({p.label, static_cast<uint32_t>(p.members.size())});
    std::string error;
    std::unique_ptr<VcdWriter> writer =
        FileSystem::CreateDirectories(exportFolder) ? VcdWriter::Open(path, signals, "workspace", error, "chipsmith") : nullptr;
    if (!writer) {
        say({"Timing_Export_Failed", "Could not write {0}", {path.string()}});
        return false;
    }
    // Writes the whole buffer, not just the steps in view.
    for (size_t i = 0; i < buffer_.size(); ++i) {
        size_t at = 0;
        // sample_ is borrowed as scratch space: it already has one slot for each member, and
        // Record overwrites every slot before using it.
        for (size_t p = 0; p < buffer_.probeCount(); ++p)
            for (int v : buffer_.Probe(i, p)) sample_[at++] = v;
        writer->Write(buffer_.StepAt(i), sample_);
    }
    // Success is reported, and lastExport_ set, only once closing the file has succeeded.
    if (!writer->Close()) {
        say({"Timing_Export_Failed", "Could not write {0}", {path.string()}});
        return false;
    }
    lastExport_ = path;
    say({"Timing_Exported", "Written to {0}", {path.string()}});
    return true;
}

}  // namespace chipsmith
