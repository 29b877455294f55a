#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;
class Label;
class Node;

// The question Edit chip asks while the workspace holds a circuit, so that opening another chip
// never drops it: finish it as a chip first, keep it for later, discard it, or cancel.
class EditQuestion : public Component {
public:
    CHIPSMITH_CLONEABLE(EditQuestion)

    static constexpr const char* question = "The workspace holds a circuit. What becomes of it?";
    static constexpr const char* keptNote = "Discarding it brings back the workspace kept before.";

    // Set up with the scene: the dialog (hidden until asked), its text and its buttons.
    Linked<Node*> dialog{this};
    Linked<Label*> text{this};
    Linked<Button*> finishButton{this};
    Linked<Button*> keepButton{this};
    Linked<Button*> discardButton{this};
    Linked<Button*> cancelButton{this};

    // Raised with the user's answer; the dialog is hidden first. Cancel raises nothing.
    Event<> onFinish;
    Event<> onKeep;
    Event<> onDiscard;

    void Start() override;

    // With `keptWaiting`, a workspace kept earlier waits, and Discard brings it back.
    void Ask(bool keptWaiting = false);
    bool IsAsking() const;

private:
    void Hide();
};

}  // namespace chipsmith
