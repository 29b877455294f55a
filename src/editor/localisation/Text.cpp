/*
 * Keeps the text of one control in step with a translation. Following stores the control's
 * original wording, subscribes to the translation's events and applies at once; from then on a
 * language change applies again and a replacement moves on to the successor. Applying fills either
 * the drop-down's options, the key's text or the sentences given to Show.
 */
#include "editor/localisation/Text.h"

#include "editor/localisation/Localisation.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void Text::Follow(Localisation& translation) {
    if (translation_ == &translation) return;
    translation_ = &translation;
    // Taken once, before the first translation is written; taken later, the fallback would be a
    // text in some earlier language.
    if (!hasAuthored_) {
        if (const std::string* shown = ControlText()) authored_ = *shown;
        if (const auto* dropdown = node().GetComponent<Dropdown>()) authoredOptions_ = dropdown->options;
        hasAuthored_ = true;
    }
    Subscribe();
    Apply();
}

void Text::Show(std::vector<Sentence> sentences) {
    sentences_ = std::move(sentences);
    showsSentences_ = true;
    Apply();
}

void Text::OnCopied() {
    // The handlers capture the original's this, so a copy needs subscriptions of its own to be
    // updated.
    if (translation_) Subscribe();
}

void Text::Subscribe() {
    translation_->onLanguageChanged.Add(this, [this] { Apply(); });
    translation_->onReplaced.Add(this, [this](Localisation& successor) { Follow(successor); });
}

void Text::ApplyOptions() {
    auto* dropdown = node().GetComponent<Dropdown>();
    const Localisation* translation = translation_.get();
    if (!dropdown || !translation) return;
    // Stops at the shortest of the three lists: 3 keys over 2 options translate 2. The stored
    // options are a bound too, as they supply the fallback.
    for (size_t i = 0; i < optionIds.size() && i < dropdown->options.size() && i < authoredOptions_.size(); ++i) {
        const std::string& text = translation->GetText(optionIds[i]);
        dropdown->options[i] = text.empty() ? authoredOptions_[i] : text;
    }
}

void Text::Apply() {
    if (!optionIds.empty()) {
        ApplyOptions();
        return;
    }
    const Localisation* translation = translation_.get();
    auto translated = [translation](std::string_view key) {
        return translation ? translation->GetText(key) : std::string();
    };
    std::string text;
    if (!showsSentences_) {
        if (!id.empty()) text = translated(id);
        if (text.empty()) {
            // Nothing has been stored before the first Follow, so the control is left alone rather
            // than blanked.
            if (!hasAuthored_) return;
            text = authored_;
        }
    } else {
        for (const Sentence& sentence : sentences_) {
            if (!text.empty()) text += "\n";
            text += sentence.Render(translated);
        }
    }
    if (std::string* shown = ControlText()) *shown = std::move(text);
}

// The first control found in this order wins. Null means the node has none of them, and callers
// then skip the text.
std::string* Text::ControlText() {
    if (auto* label = node().GetComponent<Label>()) return &label->text;
    if (auto* button = node().GetComponent<Button>()) return &button->text;
    if (auto* toggle = node().GetComponent<Toggle>()) return &toggle->text;
    if (auto* field = node().GetComponent<TextField>()) return &field->placeholder;
    return nullptr;
}

}  // namespace chipsmith
