#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

class Button;
class Label;
class TextField;
class Toggle;

// The main menu's own controls: starting a new project by name, the window size, full screen
// and quitting. The project list is LoadProjectMenu's.
class MainMenu final : public Component {
public:
    CHIPSMITH_CLONEABLE(MainMenu)

    Linked<TextField*> projectNameField{this};
    Linked<Button*> confirmProjectButton{this};
    Linked<Toggle*> fullscreenToggle{this};
    // Tells why a project was not opened; shared with the project list.
    Linked<Label*> messageLabel{this};

    // Connects the full-screen toggle, once.
    void Awake() override;
    // Return in the focused name field confirms.
    void Update() override;
    // Enables the confirm button for a name that is not blank, and keeps the toggle on the
    // window's full-screen state without raising its change event.
    void LateUpdate() override;

    // Opens the project named in the field, trimmed, so that the folder, the list and deletion
    // all use one name. Refused, with the reason on the message label (the field is emptied,
    // the menu stays): what NameRule refuses for a project's name, and a project that is open
    // in another window.
    void StartNewProject();
    // Puts the refusal on the message label, translated, and in the log; nullopt clears it.
    void ShowProblem(const std::optional<Sentence>& problem);
    // "\"<name>\" cannot be opened: <reason>".
    static Sentence CannotOpen(const std::string& projectName, Sentence reason);
    // A window of width x (width * 9 / 16, rounded half to even); the full-screen mode stays.
    void SetResolution16x9(int width);
    // On: the largest supported resolution, borderless full-screen window. Off: the largest
    // 16:9 window of three quarters of that screen's size.
    void SetFullScreen(bool fullscreenOn);
    void Quit();

    // width * 0.5625 rounded to the nearest integer, halves to the even neighbour.
    static int Height16x9(int width);
};

}  // namespace chipsmith
