#include "editor/localisation/TranslatedSentence.h"

#include "editor/localisation/Localisation.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

Localisation* SceneTranslation() {
    Node* node = Engine::Current().scene.Find("Translation", true);
    return node ? node->GetComponent<Localisation>() : nullptr;
}

}  // namespace

std::string TranslatedSentence(std::string_view key, std::string_view fallback, std::string_view argument) {
    std::string text;
    if (const Localisation* translation = SceneTranslation()) text = translation->GetText(key);
    if (text.empty()) text = fallback;
    const size_t placeholder = text.find("{0}");
    if (placeholder != std::string::npos) text.replace(placeholder, 3, argument);
    return text;
}

void ShowTranslated(Label& label, std::vector<Sentence> sentences) {
    Text* text = label.node().GetComponent<Text>();
    if (!text) text = label.node().AddComponent<Text>();
    if (!text->IsFollowing())
        if (Localisation* translation = SceneTranslation()) text->Follow(*translation);
    text->Show(std::move(sentences));
}

}  // namespace chipsmith
