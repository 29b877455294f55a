/*
 * Gives texts made in code a translation, either as a plain string fixed at the time of the call
 * or as sentences on a label that stay translatable.
 */
#include "editor/localisation/TranslatedSentence.h"

#include "editor/localisation/Localisation.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

std::string TranslatedSentence(std::string_view key, std::string_view fallback, std::string_view argument) {
    std::string text;
    if (const Localisation* translation = Localisation::InForce()) text = translation->GetText(key);
    if (text.empty()) text = fallback;
    // "Saved {0}" with "Adder" gives "Saved Adder"; a further "{0}" stays as it is.
    const size_t placeholder = text.find("{0}");
    if (placeholder != std::string::npos) text.replace(placeholder, 3, argument);
    return text;
}

void ShowTranslated(Label& label, std::vector<Sentence> sentences) {
    Text* text = label.node().GetComponent<Text>();
    if (!text) text = label.node().AddComponent<Text>();
    // Follow comes before Show because it stores the label's present wording, which Show
    // overwrites.
    if (!text->IsFollowing())
        if (Localisation* translation = Localisation::InForce()) text->Follow(*translation);
    text->Show(std::move(sentences));
}

}  // namespace chipsmith
