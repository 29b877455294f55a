/*
 * Builds the workspace scene over an empty save folder for each test and drives it mostly through
 * pointer and key input. The accessors look the workbench up again on each call, so they keep no
 * pointer into a scene that may be reloaded. Helpers that place a chip or add a signal compare the
 * size of the editor's list before and after the gesture and return null when nothing was added,
 * so a test should check the result before using it.
 */
#include "support/WorkbenchIn.h"
#include "support/WorkspaceFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Simulation.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "support/ScreenClick.h"

namespace chipsmith {

// Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WorkspaceFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id keep test processes running at the same time out of each
    // other's folder. Process ids can come round again, so a leftover folder is removed before
    // use.
    dataFolder = std::filesystem::temp_directory_path() / "chipsmith-workspace-tests" /
                 (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    AppPaths::SetPersistentDataPath(dataFolder);
    // The shipped translations, which the workspace reads as the window does.
    previousShippedData_ = AppPaths::DataPath();
    AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    SaveSystem::SetActiveProject("Test");
    // The paths and the project are set by now, so the scene is built against the test's folder.
    // The builder has to be registered before the load that asks for it by index.
    engine().scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    engine().scene.LoadSceneNow(kWorkspaceSceneIndex);
    user.Frame();
}

void WorkspaceFixture::TearDown() {
    AppPaths::SetDataPath(previousShippedData_);
    // With an error code, a failed removal does not throw out of TearDown. Setting
    // CHIPSMITH_KEEP_TEST_FILES, even to an empty value, leaves the folder for inspection.
    std::error_code ignored;
    if (!std::getenv("CHIPSMITH_KEEP_TEST_FILES")) std::filesystem::remove_all(dataFolder, ignored);
}

// Both accessors need the workspace scene to be loaded, as the lookup gives null under another
// scene.
Workbench& WorkspaceFixture::workbench() { return *WorkbenchIn(engine().scene); }
ChipEditor& WorkspaceFixture::editor() { return *WorkbenchIn(engine().scene)->activeChipEditor; }

CreateMenu& WorkspaceFixture::createMenu() {
    // Found by position: the menu's node must stay the first child of "UI Manager".
    return *engine().scene.Find("UI Manager", true)->Child(0)->GetComponent<CreateMenu>();
}

ChipBarUI& WorkspaceFixture::chipBar() { return *engine().scene.FindObjectOfType<ChipBarUI>(); }

// Leaves the button down, so the test has to release it. The pointer is set in screen coordinates
// without going through User, so a later MoveHeld still starts from User's last world position.
void WorkspaceFixture::PressUI(const UIElement& element) {
    platform.MovePointer(element.ScreenRect().Center());
    platform.Press();
    user.Frame();
}

void WorkspaceFixture::ClickUI(const UIElement& element) { ClickScreen(platform, element.ScreenRect().Center()); }

UIElement* WorkspaceFixture::ChipButton(const std::string& chipName) {
    Node* holder = chipBar().buttonHolder;
    for (const auto& child : holder->Children())
        if (child->name == chipName) return child->GetComponent<Button>();
    return nullptr;
}

Chip* WorkspaceFixture::PlaceChip(const std::string& chipName, Vec2 at) {
    UIElement* button = ChipButton(chipName);
    if (!button) return nullptr;
    // Counted before the button is clicked, so the chip is noticed whether it joins the list when
    // picked up or when placed.
    const size_t before = editor().chipInteraction->allChips.size();
    ClickUI(*button);
    user.MoveTo(at);
    user.Frame();
    user.Click(at);
    const auto& chips = editor().chipInteraction->allChips;
    return chips.size() > before ? chips.back() : nullptr;
}

namespace {

// The caller chooses only the height; x comes from the bar's node. One frame runs with the pointer
// over the bar before the button goes down.
ChipSignal* AddSignal(User& user, ChipInterfaceEditor& bar, float y) {
    const size_t before = bar.signals.size();
    const Vec2 at{bar.node().Position().x, y};
    user.MoveTo(at);
    user.Frame();
    user.Click(at);
    return bar.signals.size() > before ? bar.signals.back() : nullptr;
}

}  // namespace

ChipSignal* WorkspaceFixture::AddInput(float y) {
    ChipSignal* signal = AddSignal(user, *editor().inputsEditor, y);
    // Moves the pointer off the bar, so the next gesture does not start on the new signal. The
    // wait is 12 frames.
    user.Click(kEmptyPoint);
    user.Wait(0.2f);
    return signal;
}

ChipSignal* WorkspaceFixture::AddOutput(float y) {
    ChipSignal* signal = AddSignal(user, *editor().outputsEditor, y);
    user.Click(kEmptyPoint);
    user.Wait(0.2f);
    return signal;
}

WorkspaceFixture::NamedNot WorkspaceFixture::BuildNamedNot() {
    ChipSignal* in = AddInput(1);
    ChipSignal* out = AddOutput(1);
    Chip* gate = PlaceChip("NOT", {0, 0});
    // Checked after all three gestures: if one part is missing, those that were made stay in the
    // scene, unwired and unnamed.
    if (!in || !out || !gate) return {};
    // An input signal feeds the circuit, so it has an output pin; an output signal receives its
    // value on an input pin.
    Connect(*in->outputPins[0], *gate->inputPins[0]);
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    NameSignal(*in, "A");
    NameSignal(*out, "OUT");
    return {in, out};
}

void WorkspaceFixture::NameSignal(ChipSignal& signal, const std::string& name) {
    ChipInterfaceEditor& bar = signal.pinType == ChipSignal::PinType::Input ? *editor().inputsEditor
                                                                          : *editor().outputsEditor;
    const Vec2 at = signal.node().Position().XY();
    // The click uses the signal's height but the bar's x, so it lands on the bar even if the
    // signal's node is set off from it.
    const Vec2 onBar{bar.node().Position().x, at.y};
    user.MoveTo(onBar);
    user.Frame();
    user.Click(onBar);
    // Emptied directly rather than by key presses, so that the typed name replaces the old one
    // instead of joining it.
    bar.nameField->SetText("");
    user.Type(name);
    user.Frame();
    user.Click(kEmptyPoint);
    user.Wait(0.2f);
}

void WorkspaceFixture::Connect(const Pin& from, const Pin& to) {
    const Vec2 a = from.node().Position().XY(), b = to.node().Position().XY();
    user.MoveTo(a);
    user.Frame();
    user.Click(a);
    user.MoveTo(b);
    user.Frame();
    user.Click(b);
}

void WorkspaceFixture::CreateChip(const std::string& name) {
    ClickUI(*createMenu().menuOpenButton);
    // A reopened chip's name is in the field already: the user erases it first.
    for (int i = 0; i < 64 && !createMenu().chipNameField->text().empty(); ++i) user.PressKey(Key::Backspace);
    user.Type(name);
    ClickUI(*createMenu().doneButton);
}

std::filesystem::path WorkspaceFixture::ProjectFile(const std::string& chipName) const {
    // "Test" must match the project that SetUp makes active. A chip "AND" is looked for in
    // SaveData/Test/AND.txt and its wires in SaveData/Test/WireLayout/AND.txt.
    return dataFolder / "SaveData" / "Test" / (chipName + ".txt");
}
std::filesystem::path WorkspaceFixture::ProjectWireFile(const std::string& chipName) const {
    return dataFolder / "SaveData" / "Test" / "WireLayout" / (chipName + ".txt");
}
std::filesystem::path WorkspaceFixture::GlobalFile(const std::string& chipName) const {
    return dataFolder / "SaveData" / "Global" / (chipName + ".txt");
}
std::filesystem::path WorkspaceFixture::GlobalWireFile(const std::string& chipName) const {
    return dataFolder / "SaveData" / "Global" / "WireLayout" / (chipName + ".txt");
}

}  // namespace chipsmith
