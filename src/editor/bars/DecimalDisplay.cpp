/*
 * Shows the number that each signal group forms as a label on the bar. The bar's change event
 * makes it throw away its labels and build new ones from the bar's groups; between events it only
 * refreshes text, position and visibility. It depends on sharing a node with the bar, which it
 * looks up when it starts.
 */
#include "editor/bars/DecimalDisplay.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "platform/graphics/TextLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {
constexpr float kLabelDepth = -0.5f;
}

void DecimalDisplay::Start() {
    displayGroups.clear();
    signalEditor = node().GetComponent<ChipInterfaceEditor>();
    LOG_FAIL_IF(!signalEditor, "DecimalDisplay: no interface bar on this node");
    signalEditor->onChipsAddedOrDeleted.Add(this, [this] { RebuildGroups(); });
}

void DecimalDisplay::RebuildGroups() {
    for (auto& group : displayGroups)
        if (group.text) Destroy(&group.text->node());
    displayGroups.clear();
    LOG_FAIL_IF(!signalEditor, "DecimalDisplay: no interface bar on this node");
    LOG_FAIL_IF(!textTemplate, "DecimalDisplay: no text template");

    for (auto& signals : signalEditor->GetGroups()) {
        // The first signal speaks for its group, both for this flag and for two's complement.
        if (signals.empty() || !signals.front()->displayGroupDecimalValue) continue;
        Node* copy = Instantiate(textTemplate->node(), nullptr);
        copy->SetParent(&node(), true);
        auto* label = copy->GetComponent<TextLabel>();
        displayGroups.push_back({std::move(signals), label});
    }
    UpdateDisplay();
}

void DecimalDisplay::UpdateDisplay() {
    if (!signalEditor) return;
    for (auto& group : displayGroups) group.UpdateDisplay(*signalEditor);
}

void DecimalDisplay::SignalGroup::UpdateDisplay(const ChipInterfaceEditor& editor) {
    if (!text || signals.empty()) return;
    Node& label = text->node();
    const auto& picked = editor.selectedSignals;
    // Picking selects whole groups, so testing the first signal is enough to hide the label while
    // its group is selected.
    if (std::find(picked.begin(), picked.end(), signals.front()) != picked.end()) {
        label.SetActive(false);
        return;
    }
    label.SetActive(true);
    const float y = (signals.front()->node().Position().y + signals.back()->node().Position().y) / 2;
    label.SetPosition({editor.node().Position().x, y, kLabelDepth});
    text->text = std::to_string(Value(signals));
}

int DecimalDisplay::SignalGroup::Value(const std::vector<ChipSignal*>& signals) {
    const size_t n = signals.size();
    if (n == 0) return 0;
    const bool twosComplement = signals.front()->useTwosComplement;
    // Unsigned arithmetic gives the 32-bit wrap of signed shifts and negations without overflow.
    uint32_t value = 0;
    for (size_t j = 0; j < n; ++j) {
        const size_t index = n - 1 - j;
        // The last signal is bit 0. States 1, 0, 1 from the top give 4 + 0 + 1 = 5; with two's
        // complement the top term becomes -4 and the result is -3.
        uint32_t term = static_cast<uint32_t>(signals[index]->currentState) << j;
        if (index == 0 && twosComplement) term = 0u - term;
        // For states of 0 or 1, OR equals addition here: the negated top term has only zeros in
        // the bits below it.
        value |= term;
    }
    return static_cast<int>(value);
}

}  // namespace chipsmith
