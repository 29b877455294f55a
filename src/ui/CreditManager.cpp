/*
 * Awake flattens the credit groups into one marked-up string and Start hands it to the label, so a
 * group added after Awake is not shown.
 */
#include "ui/CreditManager.h"

#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void CreditManager::Awake() {
    for (const Credits& entry : credits) {
        // Appends without clearing first, so text already in creditsText stays in front.
        creditsText += "<line-height=50%>\n</line-height><color=#D9D9D9><size=150%>";
        creditsText += entry.creditHeader;
        creditsText += "</size></color><line-height=130%>\n</line-height>";
        for (const std::string& name : entry.names) {
            creditsText += name;
            creditsText += '\n';
        }
    }
}

void CreditManager::Start() {
    LOG_FAIL_IF(!creditsTextUI, "CreditManager: no label for the credits");
    creditsTextUI->text = creditsText;
}

void CreditManager::RemapReferences(const CloneMap& map) { creditsTextUI = map.Map(creditsTextUI); }

}  // namespace chipsmith
