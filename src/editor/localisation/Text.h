#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

class Localisation;

// The translation key of the interface text on its node: the text of the label, button or toggle
// there, the placeholder of a text field or the options of a drop-down. Once it follows a
// translation component it is translated again whenever the language changes, and so are the
// sentences it shows, with the arguments they were given.
class Text final : public Component {
public:
    CHIPSMITH_CLONEABLE(Text)

    std::string id;
    // The keys of a drop-down's options, in their order (`id` is then unused).
    std::vector<std::string> optionIds;

    // Translates the control now and on every change of language. A key without a translation
    // keeps the text the control had when it first followed.
    void Follow(Localisation& translation);
    // Shows the sentences, one per line, in place of the key's text; none shows nothing.
    void Show(std::vector<Sentence> sentences);
    bool IsFollowing() const { return static_cast<bool>(translation_); }

    // A copy follows the same translation as the original.
    void OnCopied() override;

private:
    void Subscribe();
    void Apply();
    void ApplyOptions();
    std::string* ControlText();

    Ref<Localisation> translation_;
    std::string authored_;
    std::vector<std::string> authoredOptions_;
    bool hasAuthored_ = false;
    std::vector<Sentence> sentences_;
    bool showsSentences_ = false;
};

}  // namespace chipsmith
