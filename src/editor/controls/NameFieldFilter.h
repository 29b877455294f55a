#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

class Label;
class TextField;

// Keeps out of the name field on its node, as they are typed (or pasted), the characters that
// NameRule never takes in a name, and says on `messageLabel` which one it dropped, translated.
// The message goes with the next character the field takes, or when the field is emptied. Whole names (a reserved one, a
// trailing dot) are not its concern: they are refused when used, with the reason.
class NameFieldFilter final : public Component {
public:
    CHIPSMITH_CLONEABLE(NameFieldFilter)

    Linked<Label*> messageLabel{this};

    void Awake() override;
    void OnDestroy() override;

    // The character the field takes for `c` typed into `text`: `c`, or 0 when it is dropped.
    char32_t Filter(const std::string& text, char32_t c);

private:
    void Say(const std::optional<Sentence>& dropped);

    Ref<TextField> field_;
    bool saysDropped_ = false;
};

}  // namespace chipsmith
