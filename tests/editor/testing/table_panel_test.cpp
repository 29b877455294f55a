/*
 * Tests the panel in which a user writes a chip's table, runs it and reads the results. Typed text
 * goes to the workbench's table and is checked at once; `Run` tries the rows on a circuit separate
 * from the live one and fills the summary, the list of results and the red marks. The first
 * fixture keeps to a single NOT gate, whose right table is `0 1` and `1 0`. Later fixtures reopen
 * saved chips that bring their own tables, and drive a CLOCK chip from a column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/SceneIndex.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/localisation/Localisation.h"
#include "editor/projects/ChipReopener.h"
#include "editor/testing/TablePanel.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceTable.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// The table panel over a workspace holding A -> NOT -> OUT.
class TablePanelTest : public WorkspaceFixture {
protected:
    // The base set-up must come first, since the circuit and the panel live in the scene it
    // prepares. The circuit is in place before the panel is shown, so the columns A and OUT can be
    // matched from the start.
    void SetUp() override {
        WorkspaceFixture::SetUp();
        const NamedNot circuit = BuildNamedNot();
        input = circuit.input;
        output = circuit.output;
        ASSERT_TRUE(input && output);
        panel = ShowHidden<TablePanel>();
        ASSERT_NE(panel, nullptr);
    }
    void Type(const std::string& text) {
        panel->editor->SetText(text);
        // The frame gives the panel the chance to take in the new text, so its marks and messages
        // are up to date when the helper returns.
        user.Frame();
    }
    // Reads the colour anew each time, so the same call serves before a run, after it and after an
    // edit.
    Color Stub() const { return output->wireRenderer->material().color; }
    // The language chosen with the workspace's language button, as a user does.
    void Choose(const std::string& language) {
        Localisation& translation = *engine().scene.Find("Translation")->GetComponent<Localisation>();
        // Each click moves on to another language. The number of languages bounds the loop, so an
        // unknown name ends in the failed check below and not in endless clicking.
        for (size_t i = 0; i < translation.availableLanguages.size() && translation.selectedLanguage != language; ++i)
            ClickUI(*translation.langButton);
        ASSERT_EQ(translation.selectedLanguage, language);
    }

    // These point into the scene and own nothing. They stay usable because no test of this fixture
    // loads the scene again.
    ChipSignal* input = nullptr;
    ChipSignal* output = nullptr;
    TablePanel* panel = nullptr;
};

TEST_F(TablePanelTest, RunMarksEachRowWithItsExpectedAndActualValuesAndTheFailingOutputOnTheCircuit) {
    Type("A OUT\n0 1\n1 1\n");
    EXPECT_EQ(workbench().table->text(), "A OUT\n0 1\n1 1\n") << "the editor edits the workspace's table";
    // Taken before the run, to check later that clearing the marks restores the pin's own colour.
    const Color pinBefore = output->pinRenderer->material().color;
    panel->Run();
    const TableCheck& check = panel->lastCheck();
    ASSERT_TRUE(check.parsed);
    EXPECT_EQ(check.passed, 1u);
    EXPECT_EQ(check.failed, 1u);
    ASSERT_EQ(check.rows.size(), 2u);
    EXPECT_TRUE(check.rows[0].passed());
    EXPECT_FALSE(check.rows[1].passed());
    EXPECT_EQ(check.rows[1].line, 3);
    EXPECT_EQ(check.rows[1].inputs, "A=1");
    ASSERT_EQ(check.rows[1].outputs.size(), 1u);
    EXPECT_EQ(check.rows[1].outputs[0].expected, "1");
    EXPECT_EQ(check.rows[1].outputs[0].actual, "0");
    EXPECT_EQ(panel->summary->text, "1 rows passed, 1 rows failed");
    EXPECT_NE(panel->results->text.find("line 3: fail"), std::string::npos) << panel->results->text;
    EXPECT_NE(panel->results->text.find("OUT expected 1 got 0"), std::string::npos) << panel->results->text;
    EXPECT_EQ(Stub(), (Color{0.95f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(output->pinRenderer->material().color, (Color{0.95f, 0.2f, 0.2f, 1}));

    Type("A OUT\n0 1\n1 0\n");
    // The marks belong to the text that was run, so they must go as soon as it changes, before the
    // next run.
    EXPECT_EQ(Stub(), Color::Black()) << "a changed table clears the marks";
    EXPECT_EQ(output->pinRenderer->material().color, pinBefore);
    panel->Run();
    EXPECT_EQ(panel->lastCheck().failed, 0u);
    EXPECT_EQ(Stub(), Color::Black());
}

TEST_F(TablePanelTest, TheResultsStartAtTheFirstFailingRowAndScrollThroughTheRest) {
    std::string table = "A OUT\n";
    for (int i = 0; i < 30; ++i) table += i == 20 ? "0 0\n" : "0 1\n";
    Type(table);
    panel->Run();
    // A `rfind` from position 0 that returns 0 means that the text starts with the given part, so
    // this row is the first one in view.
    EXPECT_EQ(panel->results->text.rfind("<color=#FF8070>line 22: fail", 0), 0u) << panel->results->text;
    panel->Scroll(-100);
    EXPECT_EQ(panel->results->text.rfind("<color=#7FE07F>line 2: pass", 0), 0u) << panel->results->text;
    panel->Scroll(100);
    EXPECT_NE(panel->results->text.find("line 31: pass"), std::string::npos) << "the last row in view at the end";
}

TEST_F(TablePanelTest, TheTableRunsOnACircuitOfItsOwnNeverTheLiveWorkspace) {
    // The live gate needs time to settle, or the 1 at its output would not be there yet to compare
    // with afterwards.
    user.Wait(0.5f);
    ASSERT_EQ(output->currentState, 1) << "A is 0 in the workspace";
    Type("A OUT\n1 0\n");
    panel->Run();
    EXPECT_EQ(panel->lastCheck().passed, 1u);
    // The extra frame would let a value that the run had put into the live circuit show up before
    // the states are read.
    user.Frame();
    EXPECT_EQ(input->currentState, 0);
    EXPECT_EQ(output->currentState, 1);
}

TEST_F(TablePanelTest, ASyntaxErrorIsMarkedAtItsLine) {
    Type("A OUT\n0 1\n1\n");
    // No run is needed: the fault is found while typing. The third line has one entry for two
    // columns, and a marked line of 0 means that nothing is marked.
    EXPECT_EQ(panel->editor->markedLine, 3);
    EXPECT_EQ(panel->problem->text.rfind("line 3: ", 0), 0u) << panel->problem->text;
    Type("A OUT\n0 1\n");
    EXPECT_EQ(panel->editor->markedLine, 0);
    EXPECT_EQ(panel->problem->text, "");
}

// The reasons follow the language, their clauses and the names in them too, and a switch while
// they are shown translates them again; the summary of a run that stopped at the text as well.
TEST_F(TablePanelTest, TheReasonsOfATableAreShownInTheChosenLanguage) {
    struct Case {
        const char* table;
        const char* english;
        const char* french;
        const char* german;
    };
    // Each table is faulty in its own way: a missing entry, an unknown column, a bad loop count, a
    // division by zero and a don't-care among the inputs. The third has a reason within a reason,
    // so its inner clause has to be translated too.
    const std::vector<Case> cases{
        {"A OUT\n0 1\n1\n", "line 3: 1 entries where the table has 2 columns",
         "ligne 3 : 1 valeurs alors que la table a 2 colonnes", "Zeile 3: 1 Einträge, wo die Tabelle 2 Spalten hat"},
        {"A NOPE\n", "line 1: no input or output of the chip is named 'NOPE'",
         "ligne 1 : aucune entrée ni sortie de la puce ne s'appelle 'NOPE'",
         "Zeile 1: kein Eingang und kein Ausgang des Chips heißt 'NOPE'"},
        {"A OUT\nloop(i, (j))\n0 1\nend loop\n", "line 2: bad count: unknown variable 'j'",
         "ligne 2 : nombre invalide : variable inconnue 'j'", "Zeile 2: ungültige Anzahl: unbekannte Variable 'j'"},
        {"A OUT\nrepeat(2)\n(1 / 0) 1\nend repeat\n", "line 3: division by zero", "ligne 3 : division par zéro",
         "Zeile 3: Division durch null"},
        {"A OUT\nX 1\n", "line 2: X (don't care) in the input column 'A'",
         "ligne 2 : X (indifférent) dans la colonne d'entrée 'A'", "Zeile 2: X (beliebig) in der Eingangsspalte 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The case before this one ended in German, so each starts by going back to English.
        Choose("English");
        Type(c.table);
        // A table that cannot be read has no rows to count, so the summary shows the reason that
        // the problem line shows.
        panel->Run();
        EXPECT_EQ(panel->problem->text, c.english);
        EXPECT_EQ(panel->summary->text, c.english);
        Choose("French");
        EXPECT_EQ(panel->problem->text, c.french);
        EXPECT_EQ(panel->summary->text, c.french);
        Choose("German");
        EXPECT_EQ(panel->problem->text, c.german);
        // The added line break makes the text differ and so be checked again, while the faulty
        // line keeps its number.
        Type(std::string(c.table) + "\n");  // checked again, in the language chosen
        EXPECT_EQ(panel->problem->text, c.german);
    }
}

// The rows of a run follow a switch of language made while they are shown; the inputs and the
// column names in them stay as they are.
TEST_F(TablePanelTest, TheResultsOfARunFollowTheLanguage) {
    Type("A OUT\n0 1\n1 1\n");
    panel->Run();
    // In a failing row the wrong output is coloured as well as the heading, while a passing row
    // has colour on its heading alone.
    const std::string english = "<color=#7FE07F>line 2: pass</color>  A=0  OUT expected 1 got 1\n"
                                "<color=#FF8070>line 3: fail</color>  A=1  <color=#FF8070>OUT expected 1 got 0</color>";
    EXPECT_EQ(panel->results->text, english);
    // The panel is not run again after this, so the shown rows must be worded anew from the stored
    // result.
    Choose("French");
    EXPECT_EQ(panel->results->text, "<color=#7FE07F>ligne 2 : réussie</color>  A=0  OUT attendu 1 obtenu 1\n"
                                    "<color=#FF8070>ligne 3 : échouée</color>  A=1  <color=#FF8070>OUT attendu 1 obtenu 0</color>");
    EXPECT_EQ(panel->summary->text, "1 lignes réussies, 1 lignes échouées");
    Choose("German");
    EXPECT_NE(panel->results->text.find("Zeile 3: fehlgeschlagen</color>  A=1  <color=#FF8070>OUT erwartet 1 erhalten 0"),
              std::string::npos)
        << panel->results->text;
    Choose("English");
    EXPECT_EQ(panel->results->text, english);
}

// A circuit with a clock has no truth table: Fill says why, in the language chosen, with the
// clause inside translated too.
TEST_F(TablePanelTest, FillSaysWhyACircuitHasNoTruthTableInTheChosenLanguage) {
    // The clock is not wired to anything. Its presence is enough to keep the circuit from having a
    // truth table.
    ASSERT_NE(PlaceChip("CLOCK", {0, -3}), nullptr);
    user.Frame();
    panel->Fill();
    EXPECT_EQ(workbench().table->text(), "") << "nothing is filled in";
    EXPECT_EQ(panel->problem->text, "it is not combinational: it has a clock");
    Choose("French");
    EXPECT_EQ(panel->problem->text, "elle n'est pas combinatoire : elle a une horloge");
    Choose("German");
    EXPECT_EQ(panel->problem->text, "er ist nicht kombinatorisch: er hat einen Takt");
}

TEST_F(TablePanelTest, FillWritesTheTruthTableAndAsksBeforeReplacingATable) {
    // The table is still empty, so there is nothing to lose and the rows are written without a
    // question.
    panel->Fill();
    EXPECT_EQ(workbench().table->text(), "A OUT\n0 1\n1 0\n");
    EXPECT_EQ(panel->editor->text(), workbench().table->text());

    Type("A OUT\n0 0\n");
    panel->Fill();
    EXPECT_TRUE(panel->replaceConfirmation->ActiveSelf());
    EXPECT_EQ(workbench().table->text(), "A OUT\n0 0\n") << "nothing replaced before the answer";
    // Cancelling drops the request, so `Fill` has to be called again before there is something to
    // confirm.
    panel->CancelFill();
    EXPECT_EQ(workbench().table->text(), "A OUT\n0 0\n");
    panel->Fill();
    panel->ConfirmFill();
    EXPECT_FALSE(panel->replaceConfirmation->ActiveSelf());
    EXPECT_EQ(workbench().table->text(), "A OUT\n0 1\n1 0\n");
}

}  // namespace
}  // namespace chipsmith

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// The classic chips' tables, reopened with their chips into the window's panel.
class ClassicTablesInThePanel : public WorkspaceFixture {
protected:
    // The project's files replaced by those of a fixture project, and the editor opened again.
    void UseProject(const std::string& fixture) {
        const fs::path project = ProjectFile("").parent_path();
        // Files of the same name are overwritten. This has to come before the scene is loaded, as
        // the chips are read from the project while it starts.
        fs::copy(fs::path(CHIPSMITH_TEST_DATA) / "tables" / "SaveData" / fixture, project,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform.engine.scene.LoadScene(kWorkspaceSceneIndex);
        user.Frames(2);
        // The panel starts out hidden, and the argument `true` makes the search include inactive
        // objects.
        platform.engine.scene.FindObjectOfType<TablePanel>(true)->node().SetActive(true);
        user.Frame();
    }
    // Reopens the chip without the dialog and runs the table that came with it. The result belongs
    // to the panel and the next run replaces it, so callers read it before they run another chip.
    const TableCheck& RunReopened(const std::string& chip) {
        workbench().node().GetComponent<ChipReopener>()->DisplayAll({ProjectFile(chip).string()});
        user.Frames(2);
        auto* panel = platform.engine.scene.FindObjectOfType<TablePanel>(true);
        // Without this message a missing table would show up only as a run without passed rows.
        EXPECT_NE(panel->editor->text(), "") << chip << " came without its table";
        panel->Run();
        return panel->lastCheck();
    }
};

TEST_F(ClassicTablesInThePanel, EveryClassicChipPassesItsTable) {
    UseProject("Classic");
    for (const char* chip : {"NAND", "XOR", "HALF ADDER", "FULL ADDER", "SR LATCH", "D FLIP-FLOP", "COUNTER"}) {
        SCOPED_TRACE(chip);
        const TableCheck& check = RunReopened(chip);
        EXPECT_TRUE(check.parsed) << check.error.reason.Plain();
        // A table without rows has no failures either, so at least one row must have passed for
        // the next check to mean something.
        EXPECT_GT(check.passed, 0u);
        EXPECT_EQ(check.failed, 0u);
    }
}

TEST_F(ClassicTablesInThePanel, AWrongChipFailsNamingTheRow) {
    UseProject("Faulty");
    const TableCheck& check = RunReopened("XOR");
    ASSERT_TRUE(check.parsed);
    EXPECT_EQ(check.failed, 1u);
    // Exactly one row is expected to fail, so the first one found is the one whose line is
    // checked.
    const auto failing = std::find_if(check.rows.begin(), check.rows.end(), [](const CheckedRow& r) { return !r.passed(); });
    ASSERT_NE(failing, check.rows.end());
    EXPECT_EQ(failing->line, 5);
    EXPECT_EQ(check.failingOutputs, std::vector<std::string>{"OUT"});
}

}  // namespace
}  // namespace chipsmith

namespace chipsmith {
namespace {

// A circuit under construction has a CLOCK chip where its saved chip will have the CLOCK input.
class ClockedTableInThePanel : public WorkspaceFixture {};

TEST_F(ClockedTableInThePanel, ACLOCKColumnDrivesTheWorkspacesClockChips) {
    ChipSignal* output = AddOutput(1);
    Chip* clock = PlaceChip("CLOCK", {0, 0});
    ASSERT_TRUE(output && clock);
    Connect(*clock->outputPins[0], *output->inputPins[0]);
    // The output needs the name used in the table's header, or the column OUT would match nothing.
    // CLOCK has no input signal here and is matched to the placed chip.
    NameSignal(*output, "OUT");
    auto* panel = platform.engine.scene.FindObjectOfType<TablePanel>(true);
    panel->node().SetActive(true);
    user.Frame();
    panel->editor->SetText("CLOCK OUT\n0 0\n1 1\nC 0\n0 1\n");
    user.Frame();
    EXPECT_EQ(panel->editor->markedLine, 0) << panel->problem->text;
    panel->Run();
    const TableCheck& check = panel->lastCheck();
    ASSERT_TRUE(check.parsed) << check.error.reason.Plain();
    EXPECT_EQ(check.passed, 3u);
    EXPECT_EQ(check.failed, 1u) << "the clock reads what the column sets, nothing else";
    EXPECT_EQ(check.rows[3].line, 5);
    EXPECT_FALSE(check.rows[3].passed());
}

}  // namespace
}  // namespace chipsmith
