#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/controls/CustomButton.h"
#include "editor/localisation/Localisation.h"
#include "editor/localisation/TooltipText.h"
#include "editor/menus/ProjectButton.h"
#include "editor/workspace/ChipEditor.h"
#include "main_menu_support.h"
#include "platform/scene/Scene.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// What a user presses, drags, picks from or types into.
bool IsControl(const UIElement& e) {
    return dynamic_cast<const Button*>(&e) || dynamic_cast<const Toggle*>(&e) || dynamic_cast<const Slider*>(&e) ||
           dynamic_cast<const Dropdown*>(&e) || dynamic_cast<const TextField*>(&e) || dynamic_cast<const TextArea*>(&e);
}

std::string PathOf(const Node& node) {
    std::string path;
    for (const Node* n = &node; n; n = n->Parent()) path = "/" + n->name + path;
    return path;
}

// Every control of the scene, shown or hidden, in templates too, except under the nodes `skip`
// picks out.
std::vector<UIElement*> ControlsOf(Scene& scene, const std::function<bool(const Node&)>& skip) {
    std::vector<UIElement*> controls;
    for (const auto& root : scene.Roots())
        root->ForEachInTree([&](Node& node) {
            for (const Node* n = &node; n; n = n->Parent())
                if (skip(*n)) return;
            for (auto* element : node.GetComponents<UIElement>())
                if (IsControl(*element)) controls.push_back(element);
        });
    return controls;
}

void ExpectEveryTooltipSet(const std::vector<UIElement*>& controls) {
    for (const UIElement* control : controls) EXPECT_FALSE(control->tooltip.empty()) << PathOf(control->node());
}

// Every tooltip key of the scene has a text in the language, and its control shows that text.
void ExpectEveryTooltipTranslated(Scene& scene, const Localisation& translation) {
    int keys = 0;
    for (const auto& root : scene.Roots())
        root->ForEachInTree([&](Node& node) {
            const auto* key = node.GetComponent<TooltipText>();
            if (!key) return;
            ++keys;
            const std::string& text = translation.GetText(key->id);
            EXPECT_FALSE(text.empty()) << "no " << key->id;
            EXPECT_EQ(node.GetComponent<UIElement>()->tooltip, text) << PathOf(node);
        });
    EXPECT_GT(keys, 10);
}

// The translations shipped with the application, in the language kept in the settings, as the
// main menu leaves them for the workspace.
class ShippedLanguage {
public:
    explicit ShippedLanguage(const std::filesystem::path& data) : previous_(AppPaths::DataPath()) {
        AppPaths::SetDataPath(data);
    }
    ~ShippedLanguage() { AppPaths::SetDataPath(previous_); }
    ShippedLanguage(const ShippedLanguage&) = delete;
    ShippedLanguage& operator=(const ShippedLanguage&) = delete;

private:
    std::filesystem::path previous_;
};

class WorkspaceTooltips : public WorkspaceFixture {
protected:
    // The chip bar's buttons and their template carry their chip's pins instead.
    std::vector<UIElement*> Controls() {
        Node* buttons = chipBar().buttonHolder;
        Node* buttonTemplate = &chipBar().buttonTemplate->node();
        return ControlsOf(engine().scene, [&](const Node& n) { return &n == buttons || &n == buttonTemplate; });
    }
    UIElement* At(const std::string& path) {
        Node* node = engine().scene.Find(path, true);
        return node ? node->GetComponent<UIElement>() : nullptr;
    }
};

TEST_F(WorkspaceTooltips, EveryControlOfTheWorkspaceSaysWhatItDoes) {
    const std::vector<UIElement*> controls = Controls();
    // The walk reaches hidden dialogs and panels and the signals' panels of the chip editor.
    EXPECT_GT(controls.size(), 60u);
    for (const char* path : {"/UI Manager/?", "/UI Manager/Help/Close", "/UI Manager/Quit Question/Dialog/Stay",
                             "/UI Manager/Timing View/Probe Choice", "/UI Manager/Chip Bar/Scroll Bar"}) {
        UIElement* control = At(path);
        ASSERT_NE(control, nullptr) << path;
        EXPECT_NE(std::find(controls.begin(), controls.end(), control), controls.end()) << path;
    }
    ASSERT_NE(editor().inputsEditor, nullptr);
    EXPECT_NE(std::find(controls.begin(), controls.end(), editor().inputsEditor->nameField), controls.end());
    ExpectEveryTooltipSet(controls);
    EXPECT_EQ(At("/UI Manager/?")->tooltip, "Keys and gestures (F1)");
}

struct PinsCase {
    const char* chip;
    const char* tooltip;
};

TEST_F(WorkspaceTooltips, ChipBarButtonsNameTheChipsPinsInputsThenOutputs) {
    const PinsCase cases[] = {
        {"AND", "Inputs: A, B\nOutputs: OUT"},
        {"TRISTATE", "Inputs: DATA, ENABLE\nOutputs: OUT"},
        {"HIGH", "Outputs: OUT"},
        {"KEY", "Outputs: B7, B6, B5, B4, B3, B2, B1, B0"},
        {"7SEG DISP", "Inputs: A, B, C, D, E, F, G"},
        {"SYMB", "No pins"},
    };
    for (const PinsCase& c : cases) {
        UIElement* button = ChipButton(c.chip);
        ASSERT_NE(button, nullptr) << c.chip;
        EXPECT_EQ(button->tooltip, c.tooltip) << c.chip;
    }

    // A packaged chip's button names the pins after the circuit's inputs and outputs.
    const NamedNot circuit = BuildNamedNot();
    ASSERT_TRUE(circuit.input && circuit.output);
    CreateChip("INVERTER");
    UIElement* button = ChipButton("INVERTER");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->tooltip, "Inputs: A\nOutputs: OUT");
}

TEST_F(WorkspaceTooltips, TheLanguageOfTheMainMenuTranslatesTheTooltipsButNoName) {
    const ShippedLanguage shipped(CHIPSMITH_SHIPPED_DATA);
    platform.settings.SetString(Localisation::settingsKey, "French");
    // Kept across scenes, as the main menu leaves it; the workspace's own takes over from it.
    Node* translationNode = engine().scene.CreateRoot("Translation");
    translationNode->SetActive(false);
    translationNode->AddComponent<Localisation>();
    translationNode->SetActive(true);
    engine().scene.LoadSceneNow(kWorkspaceSceneIndex);
    user.Frame();
    Node* current = engine().scene.Find("Translation");
    ASSERT_NE(current, nullptr);
    const auto* translation = current->GetComponent<Localisation>();
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(translation->selectedLanguage, "French");

    EXPECT_EQ(At("/UI Manager/?")->tooltip, translation->GetText("Tip_Help"));
    EXPECT_NE(translation->GetText("Tip_Help"), "Keys and gestures (F1)");
    EXPECT_EQ(editor().inputsEditor->nameField->tooltip, translation->GetText("Tip_Signal_Name"));
    EXPECT_EQ(ChipButton("AND")->tooltip, "Entrées : A, B\nSorties : OUT");
    EXPECT_EQ(ChipButton("SYMB")->tooltip, "Aucune broche");
    ExpectEveryTooltipSet(Controls());
    ExpectEveryTooltipTranslated(engine().scene, *translation);
}

class MainMenuTooltips : public MenuUserTest {
protected:
    void OpenMenu() {
        data.MakeProject("Kept");
        RegisterEditorStandIn();
        engine().scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
        engine().scene.LoadSceneNow(kMainMenuSceneIndex);
        user.Frame();
    }
    // A project's button has the project's whole name as its tooltip when the name is cut.
    std::vector<UIElement*> Controls() {
        return ControlsOf(engine().scene, [](const Node& n) { return n.GetComponent<ProjectButton>() != nullptr; });
    }
};

TEST_F(MainMenuTooltips, EveryControlOfTheMainMenuSaysWhatItDoes) {
    OpenMenu();
    const std::vector<UIElement*> controls = Controls();
    // The three columns, the language, the deletion dialog and About and Credits.
    EXPECT_GE(controls.size(), 15u);
    ExpectEveryTooltipSet(controls);
}

TEST_F(MainMenuTooltips, TheTooltipsSpeakTheChosenLanguage) {
    const ShippedLanguage shipped(CHIPSMITH_SHIPPED_DATA);
    platform.settings.SetString(Localisation::settingsKey, "German");
    OpenMenu();
    const auto* translation = engine().scene.Find("Translation")->GetComponent<Localisation>();
    Node* quit = engine().scene.Find("/Main Menu/Window/Quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->GetComponent<Button>()->tooltip, translation->GetText("Tip_Quit"));
    EXPECT_NE(translation->GetText("Tip_Quit"), "Close Chipsmith");
    ExpectEveryTooltipSet(Controls());
    ExpectEveryTooltipTranslated(engine().scene, *translation);
}

}  // namespace
}  // namespace chipsmith
