#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;
class Label;
class Node;

// The question the window asks when it is closed but the workspace could not be saved: Quit
// leaves without it, Stay keeps the application (and the save's error) on screen.
class QuitQuestion : public Component {
public:
    CHIPSMITH_CLONEABLE(QuitQuestion)

    static constexpr const char* question = "Quit without saving the workspace?";

    // Set up with the scene: the dialog (hidden until asked), its text and its two buttons.
    Linked<Node*> dialog{this};
    Linked<Label*> text{this};
    Linked<Button*> quitButton{this};
    Linked<Button*> stayButton{this};

    // Raised when the user chooses Quit; the dialog is hidden first.
    Event<> onQuitChosen;

    void Start() override;

    void Ask();
    bool IsAsking() const;

private:
    void Hide();
};

}  // namespace chipsmith
