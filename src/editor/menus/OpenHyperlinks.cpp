/*
 * Opens the links in a label's text and colours the one under the pointer. Awake hooks the label's
 * click to OpenLinkAt, while LateUpdate looks up the hovered link each frame and recolours only
 * when it differs from pCurrentLink. The replaced colours wait in pOriginalVertexColors, counted
 * from highlightFirst_, until RestoreColors puts them back.
 */
#include "editor/menus/OpenHyperlinks.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

bool OpenHyperlinks::IsWebAddress(const std::string& address) {
    // Something must follow the scheme, so a bare "mailto:" is refused; the comparison is
    // case-sensitive, so a scheme in capitals is refused too.
    for (const char* scheme : {"https://", "http://", "mailto:"})
        if (address.starts_with(scheme) && address.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

void OpenHyperlinks::Awake() {
    pTextLabel = node().GetComponent<Label>();
    LOG_FAIL_IF(!pTextLabel, "OpenHyperlinks: \"" + node().name + "\" has no text label");
    pTextLabel->raycastTarget = true;  // a label takes no clicks of its own
    pTextLabel->onPointerClick.Add(this, [this](Vec2 p) { OpenLinkAt(p); });
}

void OpenHyperlinks::OpenLinkAt(Vec2 screenPoint) {
    Label* label = pTextLabel.get();
    if (!label) return;
    const int index = label->FindLinkAt(screenPoint);
    if (index < 0) return;
    const std::vector<TextLink> links = label->Links();
    if (index >= static_cast<int>(links.size())) return;
    const std::string& address = links[static_cast<size_t>(index)].id;
    // Link ids come from text; nothing but a web or mail address goes to the system's opener.
    LOG_FAIL_IF(!IsWebAddress(address), "OpenHyperlinks: \"" + address + "\" is not a web address");
    engine().screen().OpenURL(address);
}

void OpenHyperlinks::LateUpdate() {
    Label* label = pTextLabel.get();
    if (!label) return;
    const Vec2 pointer = input().mousePosition();
    const int found = label->Visible() && label->ScreenRect().Contains(pointer) ? label->FindLinkAt(pointer) : -1;

    // The old link is restored before a new one is coloured, because both use the same store of
    // colours: moving from link 0 to link 2 within a frame runs both blocks.
    if (pCurrentLink != -1 && found != pCurrentLink) {
        RestoreColors();
        pCurrentLink = -1;
    }
    if (found != -1 && found != pCurrentLink) {
        pCurrentLink = found;
        if (doesColorChangeOnHover) {
            const std::vector<TextLink> links = label->Links();
            if (found >= static_cast<int>(links.size())) return;
            const TextLink& link = links[static_cast<size_t>(found)];
            highlightFirst_ = link.firstCharacter;
            pOriginalVertexColors.clear();
            for (int k = link.firstCharacter; k < link.firstCharacter + link.characterCount; ++k) {
                auto it = label->characterColors.find(k);
                // A character without an entry is stored as nullopt, so that restoring erases its
                // key instead of leaving a colour behind. With a colour on the middle one of three
                // characters, the store holds none, colour, none.
                pOriginalVertexColors.push_back(it == label->characterColors.end() ? std::nullopt
                                                                                   : std::optional<Color>(it->second));
                label->characterColors[k] = hoverColor;
            }
        }
    }
}

void OpenHyperlinks::OnDisable() {
    // A hidden label keeps no highlight to come back with.
    RestoreColors();
    pCurrentLink = -1;
}

void OpenHyperlinks::RestoreColors() {
    Label* label = pTextLabel.get();
    if (label) {
        for (size_t i = 0; i < pOriginalVertexColors.size(); ++i) {
            const int k = highlightFirst_ + static_cast<int>(i);
            if (pOriginalVertexColors[i])
                label->characterColors[k] = *pOriginalVertexColors[i];
            else
                label->characterColors.erase(k);
        }
    }
    // Emptied so that a second call, such as OnDisable after the pointer has left, changes
    // nothing.
    pOriginalVertexColors.clear();
}

}  // namespace chipsmith
