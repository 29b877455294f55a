/*
 * Keeps the text area and the workspace's table in step, runs the text against a definition
 * rebuilt from the workspace, and shows the outcome a few rows at a time. Typing goes to the
 * table; the handler of the table's changed event drops the last run and validates the new text.
 * That handler, Run and Scroll share check_, ran_ and firstShown_, and each ends in ShowResults.
 * Fill either writes its text at once or parks it in pendingFill_ until ConfirmFill or CancelFill.
 */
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

// A row of the results: its mark, the inputs it set ({0}, shown as they are) and its outputs,
// each a translated clause, placed in a frame of colour tags that has no words of its own.
Sentence RowLine(const CheckedRow& row) {
    const bool passed = row.passed();
    // Placeholders count the arguments first and the clauses after them: {0} is the row's inputs,
    // {1} the pass or fail clause, which therefore has to be the first clause pushed.
    Sentence line{"", passed ? "<color=#7FE07F>{1}</color>  {0}" : "<color=#FF8070>{1}</color>  {0}", {row.inputs}};
    line.clauses.push_back(passed ? Sentence{"Table_Row_Pass", "line {0}: pass", {std::to_string(row.line)}}
                                  : Sentence{"Table_Row_Fail", "line {0}: fail", {std::to_string(row.line)}});
    const auto add = [&line](Sentence clause, bool marked) {
        // The number is taken before the clause is pushed: with one argument and the pass or fail
        // clause in place, the first added clause gets {2}, the next {3}.
        const std::string slot = "{" + std::to_string(line.arguments.size() + line.clauses.size()) + "}";
        line.fallback += marked ? "  <color=#FF8070>" + slot + "</color>" : "  " + slot;
        line.clauses.push_back(std::move(clause));
    };
    if (!row.settled) add({"Table_Not_Settled", "did not settle", {}}, false);
    // Matching outputs are listed too; only a mismatch is coloured.
    for (const CheckedValue& value : row.outputs)
        add({"Table_Expected_Got", "{0} expected {1} got {2}", {value.column, value.expected, value.actual}}, !value.matches);
    return line;
}

Sentence ErrorLine(const TableError& error) {
    return {"Table_Error", "line {0}: {1}", {std::to_string(error.line)}, {error.reason}};
}

}  // namespace

void TablePanel::Start() {
    if (!table || !editor) return;
    editor->SetTextWithoutNotify(table->text());
    editor->onValueChanged.Add(this, [this](const std::string& text) { table->SetText(text); });
    table->changed.Add(this, [this] {
        // Text typed here already equals the table's; only text set from elsewhere, such as by
        // Fill, is copied back.
        if (editor->text() != table->text()) editor->SetTextWithoutNotify(table->text());
        // The results belong to the old text. firstShown_ may stay, since with no rows ShowResults
        // lists nothing and Run sets it to 0.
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
    const ChipEditor* chipEditor = workbench ? workbench->activeChipEditor.get() : nullptr;
    if (!chipEditor || !chipEditor->chipInteraction || !chipEditor->inputsEditor || !chipEditor->outputsEditor)
        return nullptr;
    // Describe needs a list for the members; nothing here reads it.
    std::vector<Chip*> members;
    return WorkspaceCircuit::Describe(chipEditor->chipInteraction->allChips, chipEditor->inputsEditor->signals,
                                      chipEditor->outputsEditor->signals, members)
        .Build();
}

void TablePanel::Validate() {
    if (!editor || !problem) return;
    const std::unique_ptr<ChipDefinition> chip = DescribeWorkspace();
    const std::string& text = editor->text();
    // A blank text counts as no table, not as an error, so the mark and the message are cleared.
    if (!chip || text.find_first_not_of(" \t\r\n") == std::string::npos) {
        editor->markedLine = 0;
        ShowTranslated(*problem, {});
        return;
    }
    const TableParse parse = TestTableParser::Parse(text, TableCheck::Names(*chip));
    editor->markedLine = parse.table ? 0 : parse.error.line;
    if (parse.table) ShowTranslated(*problem, {});
    else ShowTranslated(*problem, {ErrorLine(parse.error)});
}

void TablePanel::Run() {
    const std::unique_ptr<ChipDefinition> chip = DescribeWorkspace();
    if (!chip || !editor) return;
    // The circuit may have changed since the text last did, and the names are checked against the
    // circuit. A text with an error still goes on to the run, whose error the summary then shows.
    Validate();
    check_ = TableCheck::Run(editor->text(), *chip, 0, kMaxSteps, kKeptRows);
    ran_ = true;
    firstShown_ = 0;
    MarkFailingOutputs(check_.failingOutputs);
    const auto failing = std::find_if(check_.rows.begin(), check_.rows.end(), [](const CheckedRow& r) { return !r.passed(); });
    // With firstShown_ at 0 the distance to scroll is the failing row's index. The call is made
    // with 0 too when no row fails, because Scroll is what draws the results.
    Scroll(static_cast<int>(failing == check_.rows.end() ? 0 : failing - check_.rows.begin()));
}

void TablePanel::ShowResults() {
    if (summary) {
        if (!ran_) ShowTranslated(*summary, {});
        else if (check_.parsed)
            ShowTranslated(*summary, {{"Table_Summary", "{0} rows passed, {1} rows failed",
                                       {std::to_string(check_.passed), std::to_string(check_.failed)}}});
        else
            ShowTranslated(*summary, {ErrorLine(check_.error)});
        summary->color = ran_ && check_.parsed && check_.failed == 0 ? Color{0.5f, 0.9f, 0.5f, 1} : Color{1, 0.55f, 0.5f, 1};
    }
    if (!results) return;
    std::vector<Sentence> lines;
    const size_t end = std::min(check_.rows.size(), firstShown_ + kShownRows);
    for (size_t i = firstShown_; i < end; ++i) lines.push_back(RowLine(check_.rows[i]));
    ShowTranslated(*results, std::move(lines));
}

void TablePanel::Scroll(int rows) {
    // The last full view: with 20 rows and 8 shown this is 12, so a first failure at row index 17
    // is shown within rows 12 to 19.
    const size_t last = check_.rows.size() > kShownRows ? check_.rows.size() - kShownRows : 0;
    // Signed, so that three rows up from row 0 gives -3 and is clamped to 0 instead of wrapping
    // round.
    const long next = static_cast<long>(firstShown_) + rows;
    firstShown_ = static_cast<size_t>(std::clamp(next, 0L, static_cast<long>(last)));
    ShowResults();
}

void TablePanel::MarkFailingOutputs(const std::vector<std::string>& columns) {
    // Earlier marks are undone first; otherwise the colours saved below would be the red of the
    // previous run. A signal that has gone since is skipped.
    for (const Mark& mark : marked_) {
        ChipSignal* signal = mark.signal.get();
        if (!signal) continue;
        if (signal->wireRenderer) signal->wireRenderer->material().color = mark.stub;
        if (signal->pinRenderer) signal->pinRenderer->material().color = mark.pin;
    }
    marked_.clear();
    const ChipEditor* chipEditor = workbench ? workbench->activeChipEditor.get() : nullptr;
    // An empty list only removes the marks, which is how a change of the text clears them.
    if (columns.empty() || !chipEditor || !chipEditor->outputsEditor) return;
    for (ChipSignal* signal : chipEditor->outputsEditor->signals) {
        if (!signal || signal->inputPins.empty() || !signal->inputPins[0] || !signal->wireRenderer) continue;
        if (std::find(columns.begin(), columns.end(), signal->inputPins[0]->pinName) == columns.end()) continue;
        // Black holds the place of the pin's colour until it is read below.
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
    std::string text;
    Sentence error;
    // On failure the table keeps its text and only the reason is shown.
    if (!TruthTable::Generate(*chip, kMaxSteps, text, error)) {
        if (problem) ShowTranslated(*problem, {std::move(error)});
        return;
    }
    // A blank table has nothing to lose, so it is filled without asking.
    if (table->text().find_first_not_of(" \t\r\n") == std::string::npos || !replaceConfirmation) {
        table->SetText(text);
        return;
    }
    pendingFill_ = std::move(text);
    replaceConfirmation->SetActive(true);
}

void TablePanel::ConfirmFill() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    // The exchange empties pendingFill_, so confirming twice writes the text once.
    if (table && !pendingFill_.empty()) table->SetText(std::exchange(pendingFill_, {}));
}

void TablePanel::CancelFill() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    // Dropped, so that a later ConfirmFill finds nothing to write.
    pendingFill_.clear();
}

}  // namespace chipsmith
