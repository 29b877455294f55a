#pragma once

#include <string>
#include <vector>

#include "editor/localisation/Text.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;
class Label;
class Node;

// The question Done asks when the new chip takes the name of a chip of the project: Replace
// (only when replacing breaks nothing), Rename (back to the create menu) or Cancel.
class ReplaceQuestion : public Component {
public:
    CHIPSMITH_CLONEABLE(ReplaceQuestion)

    // Set up with the scene: the dialog (hidden until asked), its text and its buttons.
    Linked<Node*> dialog{this};
    Linked<Label*> text{this};
    Linked<Button*> replaceButton{this};
    Linked<Button*> renameButton{this};
    Linked<Button*> cancelButton{this};

    // Raised with the user's answer; the dialog is hidden first.
    Event<> onReplace;
    Event<> onRename;
    Event<> onCancel;

    void Start() override;

    // Asks about `chipName`. With `broken` empty, Replace is offered; else the sentence names
    // those chips, which would no longer load, and only Rename and Cancel are offered.
    void Ask(const std::string& chipName, const std::vector<std::string>& broken);
    bool IsAsking() const;

    // The question's lines; the chip names in them are never translated.
    static std::vector<Sentence> Sentences(const std::string& chipName, const std::vector<std::string>& broken);

private:
    void Answer(Event<>& answer);
};

}  // namespace chipsmith
