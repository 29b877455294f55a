/*
 * Drives a menu that starts projects and sets the window: typed text becomes a checked project
 * name, which is made the active project before the editor scene loads. Update and LateUpdate both
 * judge the name field by its trimmed text, so Return and the confirm button accept the same
 * input. The full-screen toggle works both ways: its event changes the screen, and LateUpdate
 * copies the screen's actual state back to it.
 */
#include "persistence/MainMenu.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "persistence/SaveSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

std::string MainMenu::Trimmed(std::string_view text) {
    // isspace is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127, hence the cast.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

MainMenu::ProjectName MainMenu::NewProjectName(std::string_view typed) {
    std::string name = Trimmed(typed);
    if (name.empty()) return {"", "a project needs a name"};
    if (SaveSystem::IsReservedProjectName(name))
        return {"", "\"" + name + "\" is the shared folder's name (\"" + SaveSystem::globalFolderName + "\", in any case)"};
    if (!SaveSystem::IsSafeProjectName(name))
        return {"", "\"" + name + "\" would not name a single folder (a project name may not hold \"/\", \"\\\" "
                    "or a NUL character, nor be \".\" or \"..\")"};
    return {std::move(name), ""};
}

int MainMenu::Height16x9(int width) {
    // Exact in integers: width * 9 / 16 with its remainder in sixteenths.
    const long long scaled = static_cast<long long>(width) * 9;
    long long height = scaled / 16;
    const long long remainder = scaled % 16;
    // Rounds to the nearest integer, with ties going to the even height: width 1000 gives 562.5
    // and becomes 562, while 1368 gives 769.5 and becomes 770.
    if (remainder > 8 || (remainder == 8 && height % 2 != 0)) ++height;
    return static_cast<int>(height);
}

void MainMenu::RemapReferences(const CloneMap& map) {
    projectNameField = map.Map(projectNameField);
    confirmProjectButton = map.Map(confirmProjectButton);
    fullscreenToggle = map.Map(fullscreenToggle);
}

void MainMenu::Awake() {
    if (fullscreenToggle) fullscreenToggle->onValueChanged.Add(this, [this](bool on) { SetFullScreen(on); });
}

void MainMenu::Update() {
    // Return in the name field creates the project, as the confirm button would.
    if (projectNameField && projectNameField->isFocused() && Input::GetKeyDown(Key::Return) &&
        !Trimmed(projectNameField->text()).empty())
        StartNewProject();
}

void MainMenu::LateUpdate() {
    if (confirmProjectButton && projectNameField)
        confirmProjectButton->interactable = !Trimmed(projectNameField->text()).empty();
    if (fullscreenToggle) {
        const bool fullScreen = Engine::Current().screen().FullScreen();
        // Set without notifying, or the toggle's event would call SetFullScreen and set the
        // resolution again.
        if (fullscreenToggle->isOn() != fullScreen) fullscreenToggle->SetIsOnWithoutNotify(fullScreen);
    }
}

void MainMenu::StartNewProject() {
    LOG_FAIL_IF(!projectNameField, "MainMenu: no project name field");
    const ProjectName project = NewProjectName(projectNameField->text());
    if (!project.refusal.empty()) {
        Log::Info("Cannot use the project name: " + project.refusal);
        projectNameField->SetText("");
        return;
    }
    // The editor scene loads only once the project is active; if that fails, the menu stays.
    if (!SaveSystem::SetActiveProject(project.name)) return;
    Engine::Current().scene.LoadScene(kEditorSceneIndex);
}

void MainMenu::SetResolution16x9(int width) {
    LOG_FAIL_IF(width <= 0, "MainMenu: a window width must be positive");
    ScreenService& screen = Engine::Current().screen();
    screen.SetResolution(width, Height16x9(width), screen.Mode());
}

void MainMenu::SetFullScreen(bool fullscreenOn) {
    ScreenService& screen = Engine::Current().screen();
    const std::vector<Resolution> resolutions = screen.Resolutions();
    LOG_FAIL_IF(resolutions.empty(), "MainMenu: the screen reports no resolutions");
    const Resolution largest = resolutions.back();
    if (fullscreenOn) {
        screen.SetResolution(largest.width, largest.height, FullScreenMode::FullScreenWindow);
        return;
    }
    // k is the largest whole multiple of 16 by 9 that fits the screen, and the window takes three
    // quarters of it: 1920 by 1080 gives k 120, s 90 and a window of 1440 by 810. With k at 1, s
    // is cut to 0, which the next check catches.
    const int k = std::min(largest.width / 16, largest.height / 9);
    const int s = static_cast<int>(k * 0.75);
    LOG_FAIL_IF(s <= 0, "MainMenu: the screen is too small for a window");
    screen.SetResolution(16 * s, 9 * s, FullScreenMode::Windowed);
}

void MainMenu::Quit() { Engine::Current().screen().Quit(); }

}  // namespace chipsmith
