#include "editor/menus/CreditManager.h"

#include <string_view>

#include "editor/localisation/TranslatedSentence.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {
constexpr std::string_view kBeforeHeader = "<line-height=50%>\n</line-height><color=#D9D9D9><size=150%>";
constexpr std::string_view kAfterHeader = "</size></color><line-height=130%>\n</line-height>";

std::string Placeholder(size_t index) { return "{" + std::to_string(index) + "}"; }
}  // namespace

void CreditManager::Awake() {
    size_t nameCount = 0;
    for (const Credits& entry : credits) nameCount += entry.names.size();
    // The sentence's own words are only tags and placeholders: the text before and the names are
    // its arguments, shown as they are; the headers its clauses, translated, placed after them.
    shown_ = Sentence{"", "{0}", {creditsText}};
    for (size_t i = 0; i < credits.size(); ++i) {
        const Credits& entry = credits[i];
        creditsText += std::string(kBeforeHeader) + entry.creditHeader + std::string(kAfterHeader);
        shown_.fallback += std::string(kBeforeHeader) + Placeholder(1 + nameCount + i) + std::string(kAfterHeader);
        shown_.clauses.push_back({entry.headerKey, entry.creditHeader, {}});
        for (const std::string& name : entry.names) {
            creditsText += name + '\n';
            shown_.fallback += Placeholder(shown_.arguments.size()) + "\n";
            shown_.arguments.push_back(name);
        }
    }
}

void CreditManager::Start() {
    LOG_FAIL_IF(!creditsTextUI, "CreditManager: no label for the credits");
    ShowTranslated(*creditsTextUI, {shown_});
}

}  // namespace chipsmith
