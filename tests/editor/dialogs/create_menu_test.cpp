/*
 * Drives the create menu through typing, clicks and direct calls, and checks the name, the files
 * on disk and the colours. A typed name stays pending in the menu, where it is judged and a
 * refusal explained; it reaches the chip only when creation finishes. Until then a save writes the
 * unfinished workspace under the empty name. Colours work differently: a change goes to the editor
 * at once, while the menu is still open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/chips/Chip.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/ui/Controls.h"
#include "support/HostileNames.h"
#include "support/LogCapture.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

using CreateMenuTest = WorkspaceFixture;

TEST_F(CreateMenuTest, DoneIsUsableOnlyForANameThatIsNotReserved) {
    ClickUI(*createMenu().menuOpenButton);
    Button& done = *createMenu().doneButton;
    EXPECT_FALSE(done.interactable);
    // The steps build on one another, as the field is not cleared between them. Three backspaces
    // remove the blanks before "and" is typed, "2" makes AND2, and the last step deletes the 2 and
    // adds two blanks. Letters come out in capitals.
    const struct { const char* typed; const char* shown; bool valid; } steps[] = {
        {"   ", "   ", false}, {"\b\b\band", "AND", false}, {"2", "AND2", true}, {"\b  ", "AND  ", false},
    };
    for (auto step : steps) {
        for (const char* c = step.typed; *c; ++c) {
            if (*c == '\b') {
                // A backspace needs a frame between press and release to be handled, so three in a
                // row are three separate presses.
                platform.KeyDown(Key::Backspace);
                user.Frame();
                platform.KeyUp(Key::Backspace);
            } else {
                user.Type(std::string(1, *c));
            }
        }
        user.Frame();
        EXPECT_EQ(createMenu().chipNameField->text(), step.shown);
        EXPECT_EQ(done.interactable, step.valid) << step.shown;
    }
    // The field still shows "AND" with two blanks behind it. The pending name is trimmed, which is
    // why blanks can't turn a reserved name into a free one.
    EXPECT_EQ(createMenu().PendingName(), "AND");
    EXPECT_EQ(editor().chipName, "") << "the name reaches the editor only with Done";
}

// The name field drops what no chip name may hold as it is typed, and says so where the menu
// says why a name is refused; the next character taken brings the refusal's reason back.
TEST_F(CreateMenuTest, TheNameFieldDropsWhatNoNameMayHoldAndSaysSoWhereTheRefusalsAre) {
    ClickUI(*createMenu().menuOpenButton);
    const Label& said = *createMenu().problemLabel;
    user.Type("a/");
    EXPECT_EQ(createMenu().chipNameField->text(), "A");
    EXPECT_EQ(said.text, "\u201C/\u201D is not allowed in a name");
    // These letters complete a built-in name, so the message about the dropped slash gives way to
    // the reason for the refusal.
    user.Type("nd");
    EXPECT_EQ(createMenu().chipNameField->text(), "AND");
    EXPECT_NE(said.text.find("is the name of a built-in chip"), std::string::npos) << said.text;
    EXPECT_FALSE(createMenu().doneButton->interactable);
    // The bar is dropped with a message of its own, then the 2 is taken and makes the name valid,
    // which leaves the label empty.
    user.Type("|2");
    EXPECT_EQ(createMenu().chipNameField->text(), "AND2");
    EXPECT_EQ(said.text, "");
    EXPECT_TRUE(createMenu().doneButton->interactable);
}

TEST_F(CreateMenuTest, EveryHostileNameIsRefusedWithItsReasonShown) {
    ClickUI(*createMenu().menuOpenButton);
    for (const HostileName& row : HostileNames()) {
        SCOPED_TRACE(row.name);
        createMenu().ChipNameFieldChanged(row.name);
        const auto limit = static_cast<size_t>(createMenu().chipNameField->characterLimit);
        // A limit of 0 counts as no limit. A longer name is cut to the limit, so the reason listed
        // for the full name need not apply any more and the row ends here.
        if (limit > 0 && row.name.size() > limit) {  // the field itself keeps the name short
            EXPECT_EQ(createMenu().PendingName().size(), limit);
            continue;
        }
        // A row without a reason is a name the menu accepts: Done is usable and the label stays
        // empty.
        EXPECT_EQ(createMenu().doneButton->interactable, row.chipReason.empty());
        const std::string& shown = createMenu().problemLabel->text;
        if (row.chipReason.empty()) EXPECT_EQ(shown, "");
        else EXPECT_NE(shown.find(row.chipReason), std::string::npos) << shown;
    }
}

// Leaving the workspace and quitting save what is on it as the unfinished workspace, whatever
// was typed and cancelled in the create menu: never a chip file, never a refused save.
TEST_F(CreateMenuTest, ANameTypedAndCancelledIsNeverSavedUnder) {
    // The first name would be valid and the second contains a character no name may hold. After
    // Cancel neither may have any effect on the save.
    for (const char* typed : {"NAND", "A/B"}) {
        SCOPED_TRACE(typed);
        // Removed so that the second pass can't be satisfied by the file the first one saved.
        std::filesystem::remove(ProjectFile(""));
        PlaceChip("NOT", {0, 0});
        ClickUI(*createMenu().menuOpenButton);
        user.Type(typed);
        user.Frame();
        ClickUI(*createMenu().cancelButton);
        EXPECT_EQ(editor().chipName, "");
        EXPECT_EQ(createMenu().PendingName(), "");
        EXPECT_FALSE(createMenu().menuHolder->ActiveSelf());

        LogCapture errors{LogLevel::Error};
        EXPECT_TRUE(workbench().SaveWorkspace());
        // The message after the check is evaluated only when it fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        EXPECT_TRUE(std::filesystem::exists(ProjectFile("")));
        EXPECT_FALSE(std::filesystem::exists(ProjectFile("NAND")));
        EXPECT_FALSE(std::filesystem::exists(GlobalFile("NAND")));
    }
}

TEST_F(CreateMenuTest, QuittingWithTheMenuOpenSavesTheWorkspaceNotTheTypedName) {
    PlaceChip("NOT", {0, 0});
    ClickUI(*createMenu().menuOpenButton);
    user.Type("NAND");
    user.Frame();
    // The menu is still open and NAND would be a valid name, but without Done it is only pending
    // and must not name a file.
    platform.screen.Quit();
    EXPECT_TRUE(std::filesystem::exists(ProjectFile("")));
    EXPECT_FALSE(std::filesystem::exists(ProjectFile("NAND")));
    EXPECT_FALSE(std::filesystem::exists(GlobalFile("NAND")));
}

TEST_F(CreateMenuTest, ARefusedNameReachesNoChipEvenPastTheDisabledButton) {
    PlaceChip("NOT", {0, 0});
    ClickUI(*createMenu().menuOpenButton);
    createMenu().ChipNameFieldChanged("NOT");
    LogCapture errors{LogLevel::Error};
    // The disabled button stops clicks only. This call goes round it, so FinishCreation has to
    // check the name itself and log the refusal.
    createMenu().FinishCreation();
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("is the name of a built-in chip"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(editor().chipName, "");
    EXPECT_FALSE(std::filesystem::exists(ProjectFile("NOT")));
}

TEST_F(CreateMenuTest, DoneGivesTheTypedNameToTheChip) {
    PlaceChip("NOT", {0, 0});
    CreateChip("INV");
    EXPECT_TRUE(std::filesystem::exists(ProjectFile("INV")));
    EXPECT_TRUE(std::filesystem::exists(GlobalFile("INV")));
    // The finished chip is written under its name to both the project and the global place, and no
    // file of the unfinished workspace is left beside them.
    EXPECT_FALSE(std::filesystem::exists(ProjectFile("")));
    EXPECT_EQ(editor().chipName, "") << "the next chip starts unnamed";
}

TEST_F(CreateMenuTest, EveryBuiltinNameAndEveryUnsafeFileNameIsRefused) {
    // Goes through the workbench's own list, so a built-in chip added later is covered without a
    // change here.
    for (const Chip* builtin : workbench().builtinChips) EXPECT_FALSE(createMenu().IsValidChipName(builtin->chipName));
    for (const char* name : {"", "AND", "NOT", "CLOCK", "SCREEN", "7SEG DISP", "SYMB", "RAND", "KEY", "BUS", "TRISTATE",
                             "HIGH", "LOW", "SIGNAL IN", "SIGNAL OUT", "A/B", "A\\B", ".", ".."})
        EXPECT_FALSE(createMenu().IsValidChipName(name)) << name;
    // These come close to reserved names: AND2 begins with one and 7SEG is the start of another.
    // The whole name is compared, not its beginning.
    for (const char* name : {"NAND", "AND2", "LATCH", "7SEG"}) EXPECT_TRUE(createMenu().IsValidChipName(name)) << name;
}

TEST_F(CreateMenuTest, SuggestedColoursComeInTurnFromARandomStart) {
    CreateMenu& menu = createMenu();
    menu.suggestedColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Replaces the random start, so the order is known: indices 1, 2, 0, 1 give green, blue, red
    // and green again.
    menu.suggestedColourIndex = 1;
    std::vector<Color> seen;
    for (int i = 0; i < 4; ++i) {
        ClickUI(*menu.menuOpenButton);
        seen.push_back(editor().chipColour);
        ClickUI(*menu.cancelButton);
    }
    EXPECT_EQ(seen, (std::vector<Color>{{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}}));
}

TEST_F(CreateMenuTest, TheNameIsBlackOnlyAboveTheLuminanceThreshold) {
    CreateMenu& menu = createMenu();
    menu.textColThreshold = 0.5f;
    // For pure green the luminance is 0.715 times the channel. A green of 0.6993 lands on the
    // threshold of 0.5 and keeps white text; 0.001 more gives about 0.5007 and turns it black.
    const float justAbove = 0.5f / 0.715f + 0.001f;
    menu.UpdateColour({0, 0.5f / 0.715f, 0, 1});
    EXPECT_EQ(editor().chipNameColour, Color::White());
    menu.UpdateColour({0, justAbove, 0, 1});
    EXPECT_EQ(editor().chipNameColour, Color::Black());
    EXPECT_EQ(menu.chipNameField->textColor, Color::Black());
    EXPECT_EQ(menu.chipNameField->backgroundColor, (Color{0, justAbove, 0, 1}));
}

TEST_F(CreateMenuTest, MovingASliderRecoloursTheChipAtOnce) {
    ClickUI(*createMenu().menuOpenButton);
    // A value of 0 is black whatever the hue and saturation, so the suggested colour the menu
    // opened with doesn't matter. No frame runs before the checks: the slider's change is handled
    // within the call.
    createMenu().valueSlider->SetValue(0);
    EXPECT_EQ(editor().chipColour, (Color{0, 0, 0, 1}));
    EXPECT_EQ(editor().chipNameColour, Color::White());
}

}  // namespace
}  // namespace chipsmith
