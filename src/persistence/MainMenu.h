#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace chipsmith {

class Button;
class TextField;
class Toggle;

// The main menu's own controls: starting a new project by name, the window size, full screen
// and quitting. The project list is LoadProjectMenu's.
class MainMenu final : public Component {
public:
    CHIPSMITH_CLONEABLE(MainMenu)

    static constexpr int kMainMenuSceneIndex = 0;
    static constexpr int kEditorSceneIndex = 1;

    TextField* projectNameField = nullptr;
    Button* confirmProjectButton = nullptr;
    Toggle* fullscreenToggle = nullptr;

    void RemapReferences(const CloneMap& map) override;
    // Connects the full-screen toggle, once.
    void Awake() override;
    // Return in the focused name field confirms.
    void Update() override;
    // Enables the confirm button for a name that is not blank, and keeps the toggle on the
    // window's full-screen state without raising its change event.
    void LateUpdate() override;

    // Opens the project named in the field under the name NewProjectName gives it. A refused
    // name empties the field and the menu stays.
    void StartNewProject();
    // A window of width x (width * 9 / 16, rounded half to even); the full-screen mode stays.
    void SetResolution16x9(int width);
    // On: the largest supported resolution, borderless full-screen window. Off: the largest
    // 16:9 window of three quarters of that screen's size.
    void SetFullScreen(bool fullscreenOn);
    void Quit();

    // A name typed for a project: `name` is what the folder, the list and deletion all use (the
    // text trimmed), or `refusal` says why it cannot be a project's name: it is blank, it is the
    // shared folder's name "global" in any case, or it would not stay one folder of SaveData.
    // The command line's --project takes names by the same rule.
    struct ProjectName {
        std::string name;
        std::string refusal;  // empty when the name is accepted
    };
    static ProjectName NewProjectName(std::string_view typed);

    // `text` without leading and trailing white space.
    static std::string Trimmed(std::string_view text);
    // width * 0.5625 rounded to the nearest integer, halves to the even neighbour.
    static int Height16x9(int width);
};

}  // namespace chipsmith
