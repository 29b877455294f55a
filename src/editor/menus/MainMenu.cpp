/*
 * Runs the main menu's controls: creating a project from a typed name, sizing the window and
 * quitting. Update polls for the Return key, and LateUpdate keeps the confirm button and the
 * toggle in step with the name field and the window. Refusals are worded by CannotOpen and shown
 * by ShowProblem, which the project list uses too.
 */
#include "editor/SceneIndex.h"
#include "editor/menus/MainMenu.h"

#include <algorithm>

#include "editor/localisation/TranslatedSentence.h"
#include "persistence/NameRule.h"
#include "persistence/SaveSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

int MainMenu::Height16x9(int width) {
    // Exact in integers: width * 9 / 16 with its remainder in sixteenths.
    const long long scaled = static_cast<long long>(width) * 9;
    long long height = scaled / 16;
    const long long remainder = scaled % 16;
    // Width 8 gives 72 = 4 * 16 + 8, an exact half, and stays at the even 4; width 24 gives 216 =
    // 13 * 16 + 8 and goes up to 14.
    if (remainder > 8 || (remainder == 8 && height % 2 != 0)) ++height;
    return static_cast<int>(height);
}

void MainMenu::Awake() {
    if (fullscreenToggle) fullscreenToggle->onValueChanged.Add(this, [this](bool on) { SetFullScreen(on); });
}

void MainMenu::Update() {
    // Return in the name field creates the project, as the confirm button would.
    if (projectNameField && projectNameField->isFocused() && input().GetKeyDown(Key::Return) &&
        !NameRule::Trimmed(projectNameField->text()).empty())
        StartNewProject();
}

void MainMenu::LateUpdate() {
    if (confirmProjectButton && projectNameField)
        confirmProjectButton->interactable = !NameRule::Trimmed(projectNameField->text()).empty();
    if (fullscreenToggle) {
        const bool fullScreen = engine().screen().FullScreen();
        // A notifying set would reach the handler added in Awake and change the resolution merely
        // because the state was read.
        if (fullscreenToggle->isOn() != fullScreen) fullscreenToggle->SetIsOnWithoutNotify(fullScreen);
    }
}

void MainMenu::StartNewProject() {
    LOG_FAIL_IF(!projectNameField, "MainMenu: no project name field");
    const std::string name = NameRule::Trimmed(projectNameField->text());
    std::optional<Sentence> problem = NameRule::ProjectNameRefusal(name);
    // The name rule is asked first, so a name it refuses never reaches SaveSystem.
    if (!problem) problem = SaveSystem::OpenProject(name);
    if (problem) {
        if (!name.empty()) ShowProblem(CannotOpen(name, *problem));
        projectNameField->SetText("");
        return;
    }
    ShowProblem(std::nullopt);
    engine().scene.LoadScene(kWorkspaceSceneIndex);
}

void MainMenu::ShowProblem(const std::optional<Sentence>& problem) {
    if (problem) Log::Info(problem->Plain());
    if (messageLabel) ShowTranslated(*messageLabel, problem ? std::vector<Sentence>{*problem} : std::vector<Sentence>{});
}

Sentence MainMenu::CannotOpen(const std::string& projectName, Sentence reason) {
    return Sentence{"Project_Cannot_Open", "\"{0}\" cannot be opened: {1}", {projectName}, {std::move(reason)}};
}

void MainMenu::SetResolution16x9(int width) {
    LOG_FAIL_IF(width <= 0, "MainMenu: a window width must be positive");
    ScreenService& screen = engine().screen();
    screen.SetResolution(width, Height16x9(width), screen.Mode());
}

void MainMenu::SetFullScreen(bool fullscreenOn) {
    ScreenService& screen = engine().screen();
    const std::vector<Resolution> resolutions = screen.Resolutions();
    LOG_FAIL_IF(resolutions.empty(), "MainMenu: the screen reports no resolutions");
    // Relies on the list ending with its largest entry.
    const Resolution largest = resolutions.back();
    if (fullscreenOn) {
        screen.SetResolution(largest.width, largest.height, FullScreenMode::FullScreenWindow);
        return;
    }
    // k counts the 16 by 9 tiles that fit the screen, and a whole s keeps the ratio exact: 1920 by
    // 1080 gives k = 120, s = 90 and a window of 1440 by 810. With k at 1 or less, s is 0 and the
    // check below refuses.
    const int k = std::min(largest.width / 16, largest.height / 9);
    const int s = static_cast<int>(k * 0.75);
    LOG_FAIL_IF(s <= 0, "MainMenu: the screen is too small for a window");
    screen.SetResolution(16 * s, 9 * s, FullScreenMode::Windowed);
}

void MainMenu::Quit() { engine().screen().Quit(); }

}  // namespace chipsmith
