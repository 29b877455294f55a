#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Label;

// Makes the <link="address"> spans of the rich-text label of its node clickable: a click on a
// link opens its address with the platform's opener, and the link under the pointer takes the
// hover colour. Only web and mail addresses are opened.
class OpenHyperlinks final : public Component {
public:
    CHIPSMITH_CLONEABLE(OpenHyperlinks)

    bool doesColorChangeOnHover = true;
    Color hoverColor{60 / 255.f, 120 / 255.f, 255 / 255.f, 1};
    Linked<Ref<Label>> pTextLabel{this};
    int pCurrentLink = -1;
    // The highlighted link's characters as they were: their own colour, or none.
    std::vector<std::optional<Color>> pOriginalVertexColors;

    bool isLinkHighlighted() const { return pCurrentLink != -1; }
    // Opens the link at a screen point, if there is one.
    void OpenLinkAt(Vec2 screenPoint);
    static bool IsWebAddress(const std::string& address);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void RestoreColors();

    int highlightFirst_ = 0;  // span of the coloured characters
};

}  // namespace chipsmith
