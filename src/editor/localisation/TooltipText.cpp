/*
 * Keeps an element's tooltip in step with a translation: following stores the original tooltip,
 * subscribes and applies, and later language changes or a successor lead back to the same steps.
 */
#include "editor/localisation/TooltipText.h"

#include "editor/localisation/Localisation.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

void TooltipText::Follow(Localisation& translation) {
    if (translation_ == &translation) return;
    translation_ = &translation;
    // Stored only once, so that moving to a successor doesn't take an already translated tooltip
    // for the original.
    if (!hasAuthored_) {
        if (const auto* element = node().GetComponent<UIElement>()) authored_ = element->tooltip;
        hasAuthored_ = true;
    }
    Subscribe();
    Apply();
}

void TooltipText::OnCopied() {
    if (translation_) Subscribe();
}

void TooltipText::Subscribe() {
    translation_->onLanguageChanged.Add(this, [this] { Apply(); });
    translation_->onReplaced.Add(this, [this](Localisation& successor) { Follow(successor); });
}

void TooltipText::Apply() {
    auto* element = node().GetComponent<UIElement>();
    const Localisation* translation = translation_.get();
    if (!element || !translation) return;
    const std::string& text = translation->GetText(id);
    element->tooltip = text.empty() ? authored_ : text;
}

}  // namespace chipsmith
