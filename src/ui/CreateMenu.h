#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class Button;
class Node;
class Slider;
class TextField;

// The menu in which the user names and colours the chip under construction. It writes the name
// and the two colours into the active chip editor as they change, and raises
// onChipCreatePressed when the chip is to be saved and packaged (the manager listens). The menu
// never hides itself: the scene's wiring of Done and Cancel does.
class CreateMenu : public Component {
public:
    CHIPSMITH_CLONEABLE(CreateMenu)

    void RemapReferences(const CloneMap& map) override;
    void Start() override;
    void Update() override;

    Event<> onChipCreatePressed;
    Button* menuOpenButton = nullptr;
    Node* menuHolder = nullptr;
    TextField* chipNameField = nullptr;
    Button* doneButton = nullptr;
    Button* cancelButton = nullptr;
    Slider* hueSlider = nullptr;
    Slider* saturationSlider = nullptr;
    Slider* valueSlider = nullptr;
    float textColThreshold = 0.5f;
    std::vector<std::string> chipNames;
    std::vector<Color> suggestedColours;
    int suggestedColourIndex = 0;

    void OpenMenu();
    void FinishCreation();
    void ChipNameFieldChanged(const std::string& value);
    void ColourSliderChanged(float sliderValue);
    // False for the empty name, for any built-in chip's name (loading a project stops at a chip
    // named like a built-in one) and for names that cannot be a file name in the save folder.
    // The caller has upper-cased and trimmed the name.
    bool IsValidChipName(const std::string& chipName) const;
    void SetSuggestedColour();
    void UpdateColour(Color chipCol);

    // The names reserved in any case, in the order they are tested.
    static const std::vector<std::string>& ReservedNames();
};

// Upper-cases ASCII letters; other characters (UTF-8 sequences included) stay as they are.
std::string ToUpperAscii(std::string_view text);
// Without leading and trailing white space.
std::string TrimWhiteSpace(std::string_view text);

}  // namespace chipsmith
