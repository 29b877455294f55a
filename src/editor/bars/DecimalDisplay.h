#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class ChipInterfaceEditor;
class ChipSignal;
class TextLabel;

// The decimal read-out beside each group of signals created together on a bar. Sits on the bar's
// node; rebuilds its labels whenever the bar creates or deletes signals and refreshes their
// values and places every frame. The top signal of a group is the most significant bit.
class DecimalDisplay final : public Component {
public:
    CHIPSMITH_CLONEABLE(DecimalDisplay)

    struct SignalGroup {
        std::vector<ChipSignal*> signals;  // index 0: the top signal
        TextLabel* text = nullptr;         // owned: destroyed on rebuild

        void UpdateDisplay(const ChipInterfaceEditor& editor);
        // The number the states form: unsigned, or with the top bit counting -2^(n-1).
        static int Value(const std::vector<ChipSignal*>& signals);

        // A copied display's groups point into the copied bar.
        friend void RedirectValue(SignalGroup& group, const CloneMap& map) {
            RedirectValue(group.signals, map);
            RedirectValue(group.text, map);
        }
    };

    Linked<TextLabel*> textTemplate{this};  // lies outside this node's tree
    Linked<ChipInterfaceEditor*> signalEditor{this};
    Linked<std::vector<SignalGroup>> displayGroups{this};

    void RebuildGroups();
    void UpdateDisplay();

    void Start() override;
    void Update() override { UpdateDisplay(); }
};

}  // namespace chipsmith
