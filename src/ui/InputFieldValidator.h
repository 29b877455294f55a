#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class TextField;

// Keeps only the characters of `validChars` in a text field, in their order: typed characters
// outside the set are refused as they are typed, and any other change of the text is filtered
// and put back without a second change notification.
class InputFieldValidator final : public Component {
public:
    CHIPSMITH_CLONEABLE(InputFieldValidator)

    Ref<TextField> inputField;  // the field of this node when not set
    std::string validChars = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()[]<>";

    // The characters of `text` that occur in validChars (whole characters, not bytes).
    std::string Filter(const std::string& text) const;

    void Awake() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
