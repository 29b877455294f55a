#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

class Label;

// One group of the credits: a header and the names under it. With a translation key, the header
// is shown in the chosen language (`creditHeader` where it has none); names never are.
struct Credits {
    std::string creditHeader;
    std::vector<std::string> names;
    std::string headerKey = {};
};

// Writes the credits into a rich-text label: each header set off by half a line above, larger
// and light grey, with a taller gap below, then its names one per line. The text is built once
// on creation and shown before the first frame; the headers follow a change of language.
class CreditManager final : public Component {
public:
    CHIPSMITH_CLONEABLE(CreditManager)

    std::vector<Credits> credits;
    std::string creditsText;
    Linked<Ref<Label>> creditsTextUI{this};

    void Awake() override;
    void Start() override;

private:
    // creditsText as a sentence: the text before, the names and the tags as they are, the
    // headers translated.
    Sentence shown_;
};

}  // namespace chipsmith
