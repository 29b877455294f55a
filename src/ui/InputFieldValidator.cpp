#include "ui/InputFieldValidator.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

std::string InputFieldValidator::Filter(const std::string& text) const {
    std::string kept;
    kept.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = utf8::SequenceLength(text, pos);
        const std::string_view character(text.data() + pos, n);
        bool valid = false;
        for (size_t v = 0; v < validChars.size() && !valid; v += utf8::SequenceLength(validChars, v))
            valid = std::string_view(validChars).substr(v, utf8::SequenceLength(validChars, v)) == character;
        if (valid) kept.append(character);
        pos += n;
    }
    return kept;
}

void InputFieldValidator::Awake() {
    if (!inputField) inputField = node().GetComponent<TextField>();
    LOG_FAIL_IF(!inputField, "InputFieldValidator: \"" + node().name + "\" has no text field");
    // Typed characters are refused before they go in, so no listener of the field ever sees
    // them; a filter set earlier still runs on what this one lets through.
    // The filter is held weakly: a copy of the field keeps it, and this validator may go first.
    inputField->onValidateInput = [self = Ref<InputFieldValidator>(this), previous = inputField->onValidateInput](
                                      const std::string& text, int caret, char32_t c) -> char32_t {
        std::string encoded;
        utf8::Append(encoded, c);
        if (self && self->Filter(encoded).empty()) return 0;
        return previous ? previous(text, caret, c) : c;
    };
    // Text set as a whole (pasted, or from code) is filtered after the change.
    inputField->onValueChanged.Add(this, [this](const std::string& changed) {
        TextField* field = inputField.get();
        if (!field) return;
        // The caret stays after the same kept character it followed.
        const size_t caretBytes = utf8::ByteOffset(changed, static_cast<size_t>(field->caretPosition()));
        const int caret = static_cast<int>(utf8::Length(Filter(changed.substr(0, caretBytes))));
        field->SetTextWithoutNotify(Filter(changed));
        field->SetCaretPosition(caret);
    });
}

void InputFieldValidator::RemapReferences(const CloneMap& map) { inputField = map.Map(inputField); }

}  // namespace chipsmith
