#include "editor/testing/TablePanel.h"

#include <algorithm>
#include <utility>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/localisation/TranslatedSentence.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceCircuit.h"
#include "editor/workspace/WorkspaceTable.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "tables/TableRunner.h"
#include "tables/TruthTable.h"

namespace chipsmith {

namespace {

constexpr Color kFailMark{0.95f, 0.2f, 0.2f, 1};

// A translated sentence with {0}, {1}, ... in place.
std::string TranslatedLine(std::string_view key, std::string_view fallback, const std::vector<std::string>& arguments) {
    std::string text = TranslatedSentence(key, fallback, arguments.empty() ? "" : arguments[0]);
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        if (const size_t at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), arguments[i]);
    }
    return text;
}

}  // namespace

void TablePanel::RemapReferences(const CloneMap& map) {
    manager = map.Map(manager);
    table = map.Map(table);
    editor = map.Map(editor);
    problem = map.Map(problem);
    summary = map.Map(summary);
    results = map.Map(results);
    replaceConfirmation = map.Map(replaceConfirmation);
}

void TablePanel::Start() {
    if (!table || !editor) return;
    editor->SetTextWithoutNotify(table->text());
    editor->onValueChanged.Add(this, [this](const std::string& text) { table->SetText(text); });
    table->changed.Add(this, [this] {
        if (editor->text() != table->text()) editor->SetTextWithoutNotify(table->text());
        ran_ = false;
        check_ = {};
        MarkFailingOutputs({});
        Validate();
        ShowResults();
    });
    Validate();
}

void TablePanel::Update() {
    if (!results || !ran_ || input().scrollDelta() == 0) return;
    if (!results->ScreenRect().Contains(input().mousePosition())) return;
    Scroll(input().scrollDelta() > 0 ? -3 : 3);
}

std::unique_ptr<ChipDefinition> TablePanel::DescribeWorkspace() const {
    const ChipEditor* chipEditor = manager ? manager->activeChipEditor : nullptr;
    if (!chipEditor || !chipEditor->chipInteraction || !chipEditor->inputsEditor || !chipEditor->outputsEditor)
        return nullptr;
    std::vector<Chip*> members;
    return WorkspaceCircuit::Describe(chipEditor->chipInteraction->allChips, chipEditor->inputsEditor->signals,
                                      chipEditor->outputsEditor->signals, members)
        .Build();
}

void TablePanel::Validate() {
    if (!editor || !problem) return;
    const std::unique_ptr<ChipDefinition> chip = DescribeWorkspace();
    const std::string& text = editor->text();
    if (!chip || text.find_first_not_of(" \t\r\n") == std::string::npos) {
        editor->markedLine = 0;
        ShowTranslated(*problem, {});
        return;
    }
    const TableParse parse = TestTableParser::Parse(text, TableCheck::Names(*chip));
    editor->markedLine = parse.table ? 0 : parse.error.line;
    if (parse.table) ShowTranslated(*problem, {});
    else ShowTranslated(*problem, {{"Table_Error", "line {0}: {1}", {std::to_string(parse.error.line), parse.error.reason}}});
}

void TablePanel::Run() {
    const std::unique_ptr<ChipDefinition> chip = DescribeWorkspace();
    if (!chip || !editor) return;
    Validate();
    check_ = TableCheck::Run(editor->text(), *chip, 0, kMaxSteps, kKeptRows);
    ran_ = true;
    firstShown_ = 0;
    MarkFailingOutputs(check_.failingOutputs);
    const auto failing = std::find_if(check_.rows.begin(), check_.rows.end(), [](const CheckedRow& r) { return !r.passed(); });
    Scroll(static_cast<int>(failing == check_.rows.end() ? 0 : failing - check_.rows.begin()));
}

void TablePanel::ShowResults() {
    if (summary) {
        if (!ran_) ShowTranslated(*summary, {});
        else if (check_.parsed)
            ShowTranslated(*summary, {{"Table_Summary", "{0} rows passed, {1} rows failed",
                                       {std::to_string(check_.passed), std::to_string(check_.failed)}}});
        else
            ShowTranslated(*summary, {{"Table_Error", "line {0}: {1}", {std::to_string(check_.error.line), check_.error.reason}}});
        summary->color = ran_ && check_.parsed && check_.failed == 0 ? Color{0.5f, 0.9f, 0.5f, 1} : Color{1, 0.55f, 0.5f, 1};
    }
    if (!results) return;
    std::string text;
    const size_t end = std::min(check_.rows.size(), firstShown_ + kShownRows);
    for (size_t i = firstShown_; i < end; ++i) {
        const CheckedRow& row = check_.rows[i];
        const bool passed = row.passed();
        std::string line = passed ? "<color=#7FE07F>" + TranslatedLine("Table_Row_Pass", "line {0}: pass", {std::to_string(row.line)})
                                  : "<color=#FF8070>" + TranslatedLine("Table_Row_Fail", "line {0}: fail", {std::to_string(row.line)});
        line += "</color>  " + row.inputs;
        if (!row.settled) line += "  " + TranslatedSentence("Table_Not_Settled", "did not settle");
        for (const CheckedValue& value : row.outputs) {
            const std::string cell = TranslatedLine("Table_Expected_Got", "{0} expected {1} got {2}",
                                              {value.column, value.expected, value.actual});
            line += value.matches ? "  " + cell : "  <color=#FF8070>" + cell + "</color>";
        }
        text += (text.empty() ? "" : "\n") + line;
    }
    results->text = text;
}

void TablePanel::Scroll(int rows) {
    const size_t last = check_.rows.size() > kShownRows ? check_.rows.size() - kShownRows : 0;
    const long next = static_cast<long>(firstShown_) + rows;
    firstShown_ = static_cast<size_t>(std::clamp(next, 0L, static_cast<long>(last)));
    ShowResults();
}

void TablePanel::MarkFailingOutputs(const std::vector<std::string>& columns) {
    for (const Mark& mark : marked_) {
        ChipSignal* signal = mark.signal.get();
        if (!signal) continue;
        if (signal->wireRenderer) signal->wireRenderer->material().color = mark.stub;
        if (signal->pinRenderer) signal->pinRenderer->material().color = mark.pin;
    }
    marked_.clear();
    const ChipEditor* chipEditor = manager ? manager->activeChipEditor : nullptr;
    if (columns.empty() || !chipEditor || !chipEditor->outputsEditor) return;
    for (ChipSignal* signal : chipEditor->outputsEditor->signals) {
        if (!signal || signal->inputPins.empty() || !signal->inputPins[0] || !signal->wireRenderer) continue;
        if (std::find(columns.begin(), columns.end(), signal->inputPins[0]->pinName) == columns.end()) continue;
        Mark mark{Ref<ChipSignal>(signal), signal->wireRenderer->material().color, Color::Black()};
        signal->wireRenderer->material().color = kFailMark;
        if (signal->pinRenderer) {
            mark.pin = signal->pinRenderer->material().color;
            signal->pinRenderer->material().color = kFailMark;
        }
        marked_.push_back(mark);
    }
}

void TablePanel::Fill() {
    const std::unique_ptr<ChipDefinition> chip = DescribeWorkspace();
    if (!chip || !table) return;
    std::string text, error;
    if (!TruthTable::Generate(*chip, kMaxSteps, text, error)) {
        if (problem) ShowTranslated(*problem, {{"", error, {}}});  // a reason of its own, not translated
        return;
    }
    if (table->text().find_first_not_of(" \t\r\n") == std::string::npos || !replaceConfirmation) {
        table->SetText(text);
        return;
    }
    pendingFill_ = std::move(text);
    replaceConfirmation->SetActive(true);
}

void TablePanel::ConfirmFill() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    if (table && !pendingFill_.empty()) table->SetText(std::exchange(pendingFill_, {}));
}

void TablePanel::CancelFill() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    pendingFill_.clear();
}

}  // namespace chipsmith
