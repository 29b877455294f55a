#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/services/Result.h"

namespace chipsmith {

class Chip;
class CustomChip;
struct PackagedChip;
class Node;
class Pin;
class TextLabel;

// The drawn body of a chip: a coloured rectangle with the name on it, input pins down the left
// edge and output pins down the right. On a built-in chip template it sizes and colours itself
// when a copy is created; for a packaged chip, PackageCustomChip makes the body of the chip and
// a CustomChip whose pins are those of the chip's definition. Nothing of its inside is a scene
// object: the definition is.
class ChipPackage : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipPackage)

    static constexpr float kNameFontSize = 2.5f;
    static constexpr float kPinSpacing = 0.2365f;  // 1.1 pin diameters
    static constexpr float kPinRadius = 0.1075f;
    static constexpr float kHeightMargin = 0.05f;
    static constexpr float kWidthMargin = 0.2365f + 0.1f;
    static constexpr float kPinDepth = -0.05f;  // pins sit just in front of the body
    static constexpr const char* pinHolderName = "Pin Holder";
    // Width of the plate that frames the body (the theme gives it a shade of its colour).
    static constexpr float kOutlineWidth = 0.03f;

    void Awake() override;

    bool builtinChip = false;
    Linked<TextLabel*> nameText{this};
    Linked<Node*> container{this};
    Linked<Node*> outline{this};  // optional: sized to the body plus kOutlineWidth on every side
    Linked<Pin*> chipPinTemplate{this};

    // Whether this package has the parts a packaged chip's body is made of (the pin template and
    // the body's renderer); the failure is logged.
    Status CanPackage() const;
    // `chip` must outlive the body and its copies (the workbench's library keeps it). A failure
    // (no definition, pin template or body renderer) leaves this package as it was.
    Status PackageCustomChip(const PackagedChip& chip);
    void SetSizeAndSpacing(Chip& chip);
    void SetColour(Color colour);

private:
    // Needs the pin template and the chip's definition.
    void SpawnPins(CustomChip& chip);
};

}  // namespace chipsmith
