#include "editor/controls/NameFieldFilter.h"

#include "editor/localisation/TranslatedSentence.h"
#include "persistence/NameRule.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void NameFieldFilter::Awake() {
    field_ = node().GetComponent<TextField>();
    LOG_FAIL_IF(!field_, "NameFieldFilter: \"" + node().name + "\" has no text field");
    field_->onValidateInput = [self = Ref<NameFieldFilter>(this)](const std::string& text, int, char32_t c) {
        return self ? self->Filter(text, c) : c;
    };
    // An emptied field (a refused name, a menu opened anew) has nothing left to explain.
    field_->onValueChanged.Add(this, [this](const std::string& text) {
        if (text.empty() && saysDropped_) Say(std::nullopt);
    });
}

void NameFieldFilter::OnDestroy() {
    if (field_) field_->onValidateInput = nullptr;
}

char32_t NameFieldFilter::Filter(const std::string& text, char32_t c) {
    const std::optional<Sentence> refusal = NameRule::TypedCharacterRefusal(text, c);
    // Cleared before the field's change is raised, so that what answers it may say more.
    if (refusal || saysDropped_) Say(refusal);
    return refusal ? 0 : c;
}

void NameFieldFilter::Say(const std::optional<Sentence>& dropped) {
    saysDropped_ = dropped.has_value();
    if (messageLabel) ShowTranslated(*messageLabel, dropped ? std::vector<Sentence>{*dropped} : std::vector<Sentence>{});
}

}  // namespace chipsmith
