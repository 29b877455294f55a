/*
 * Finds interface sentences in the scene's translation component and fills their placeholders. The
 * component is looked up anew on each call, so nothing held here can outlive a scene.
 * ShowTranslated hands its sentences to the label's Text, which is made to follow the translation
 * component once, if there is one.
 */
#include "persistence/TranslatedSentence.h"

#include "persistence/Localiation.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

Localiation* SceneTranslation() {
    Node* node = Engine::Current().scene.Find("Translation", true);
    return node ? node->GetComponent<Localiation>() : nullptr;
}

}  // namespace

std::string TranslatedSentence(std::string_view key, std::string_view fallback, std::string_view argument) {
    std::string text;
    if (const Localiation* translation = SceneTranslation()) text = translation->GetText(key);
    if (text.empty()) text = fallback;
    const size_t placeholder = text.find("{0}");
    if (placeholder != std::string::npos) text.replace(placeholder, 3, argument);
    return text;
}

std::string FillPlaceholders(std::string text, const std::vector<std::string>& arguments) {
    // One pass, so that an argument holding "{1}" is shown as it is.
    std::string filled;
    size_t from = 0;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view digits(text.data() + open + 1, close - open - 1);
        // Up to three digits count as an index, so "{12}" gives 1 and then 12. A non-digit spoils
        // index, but isIndex is then false for good and the value goes unused.
        size_t index = 0;
        bool isIndex = !digits.empty() && digits.size() < 4;
        for (const char c : digits) {
            isIndex = isIndex && c >= '0' && c <= '9';
            index = index * 10 + static_cast<size_t>(c - '0');
        }
        filled.append(text, from, open - from);
        if (isIndex && index < arguments.size()) {
            filled += arguments[index];
            from = close + 1;
        } else {
            // Only the brace is copied and the scan resumes right after it, so in "{a{0}" the
            // inner "{0}" is still filled.
            filled += '{';
            from = open + 1;
        }
    }
    filled.append(text, from);
    return filled;
}

void ShowTranslated(Label& label, std::vector<Sentence> sentences) {
    Text* text = label.node().GetComponent<Text>();
    if (!text) text = label.node().AddComponent<Text>();
    if (!text->IsFollowing())
        if (Localiation* translation = SceneTranslation()) text->Follow(*translation);
    text->Show(std::move(sentences));
}

}  // namespace chipsmith
