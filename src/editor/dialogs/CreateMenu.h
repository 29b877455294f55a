#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;
class Label;
class ChipEditor;
class Node;
class Slider;
class TextField;
class Workbench;

// The menu in which the user names and colours the chip under construction. It writes the two
// colours into the active chip editor as they change; the name waits in the menu, shown with the
// reason when NameRule refuses it, and reaches the editor only with Done, which hands it to the
// workbench to save and package the chip. Cancel restores the name the editor had. The menu
// never hides itself: the scene's wiring of Done and Cancel does.
class CreateMenu : public Component {
public:
    CHIPSMITH_CLONEABLE(CreateMenu)

    void Start() override;
    void Update() override;

    // Set up with the scene: it finishes the chip named here.
    Linked<Workbench*> workbench{this};
    Linked<Button*> menuOpenButton{this};
    Linked<Node*> menuHolder{this};
    Linked<TextField*> chipNameField{this};
    Linked<Button*> doneButton{this};
    Linked<Button*> cancelButton{this};
    // Shows why the typed name cannot be used; empty while it can (or nothing is typed).
    Linked<Label*> problemLabel{this};
    Linked<Slider*> hueSlider{this};
    Linked<Slider*> saturationSlider{this};
    Linked<Slider*> valueSlider{this};
    float textColThreshold = 0.5f;
    std::vector<std::string> chipNames;
    std::vector<Color> suggestedColours;
    int suggestedColourIndex = 0;

    void OpenMenu();
    // Done: the typed name goes to the editor and the chip is saved and packaged.
    void FinishCreation();
    // Cancel: the name typed since the menu opened is dropped.
    void Cancel();
    // Shows the menu again with `name` in the field, to be changed (the colours stay).
    void Rename(const std::string& name);
    void ChipNameFieldChanged(const std::string& value);
    void ColourSliderChanged(float sliderValue);
    // The name Done would give the chip: upper-cased and trimmed.
    const std::string& PendingName() const { return pendingName_; }
    // NameRule's chip-name rule.
    static bool IsValidChipName(const std::string& chipName);
    void SetSuggestedColour();
    void UpdateColour(Color chipCol);

private:
    ChipEditor* ActiveEditor() const;

    std::string pendingName_;
};

// Upper-cases ASCII letters; other characters (UTF-8 sequences included) stay as they are.
std::string ToUpperAscii(std::string_view text);

}  // namespace chipsmith
