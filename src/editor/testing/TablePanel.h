#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "tables/TableCheck.h"

namespace chipsmith {

class ChipDefinition;
class ChipSignal;
class Label;
class Workbench;
class Node;
class TextArea;
class WorkspaceTable;

// The test table of the circuit under construction: an editor of its text (the first error in
// it marked at its line), Run, which runs the table on a circuit built afresh from the workspace
// (never the live one) and lists every row as passed or failed with its expected and actual
// outputs, and Fill, which writes the circuit's truth table in (asking before it replaces a
// table). After a run the failing outputs are marked red on the output bar (stub and pin), and
// the results start at the first failing row.
class TablePanel final : public Component {
public:
    CHIPSMITH_CLONEABLE(TablePanel)

    static constexpr int kMaxSteps = 1000;
    static constexpr size_t kShownRows = 8;  // rows of results in view at once
    static constexpr size_t kKeptRows = 100000;

    // Set up with the scene.
    Linked<Workbench*> workbench{this};
    Linked<WorkspaceTable*> table{this};
    Linked<TextArea*> editor{this};
    Linked<Label*> problem{this};
    Linked<Label*> summary{this};
    Linked<Label*> results{this};
    Linked<Node*> replaceConfirmation{this};

    void Start() override;
    void Update() override;

    void Run();
    void Fill();
    void ConfirmFill();
    void CancelFill();
    // Moves the rows in view by `rows` (the wheel over the results).
    void Scroll(int rows);

    const TableCheck& lastCheck() const { return check_; }

private:
    // The workspace's circuit as a definition of its own; null for no editor.
    std::unique_ptr<ChipDefinition> DescribeWorkspace() const;
    void Validate();
    void ShowResults();
    void MarkFailingOutputs(const std::vector<std::string>& columns);

    TableCheck check_;
    bool ran_ = false;
    size_t firstShown_ = 0;
    std::string pendingFill_;
    // The outputs marked failing, and the colours of their stub and pin before.
    struct Mark {
        Ref<ChipSignal> signal;
        Color stub;
        Color pin;
    };
    std::vector<Mark> marked_;
};

}  // namespace chipsmith
