/*
 * Looks the key up anew on each call, then fills in the argument.
 */
#include "persistence/TranslatedSentence.h"

#include "persistence/Localiation.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

std::string TranslatedSentence(std::string_view key, std::string_view fallback, std::string_view argument) {
    std::string text;
    if (Node* node = Engine::Current().scene.Find("Translation", true))
        if (auto* translation = node->GetComponent<Localiation>()) text = translation->GetText(key);
    // An empty translation counts as missing.
    if (text.empty()) text = fallback;
    // "Delete {0}?" with argument "AND" becomes "Delete AND?"; later placeholders stay.
    const size_t placeholder = text.find("{0}");
    if (placeholder != std::string::npos) text.replace(placeholder, 3, argument);
    return text;
}

}  // namespace chipsmith
