#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/localisation/Translation.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Button;
class Node;

// The translations of the selected language, looked up by key, and the language button that
// steps through the languages found in the translation folder. The choice is kept in the
// settings under "selectedLanguage"; a change reads the new language's file and raises
// onLanguageChanged, which the `Text` keys that follow this component answer. Set
// `selectedLanguage` and `langButton` before the node becomes active: everything is loaded in
// Awake.
//
// A line of a translation file is key=text. A text that itself holds "=" is written key=-text
// (the text then ends at the next "=-"). A line without "=" is a key without text.
//
// The node survives scene changes. A translation component created later (the next time a
// scene with one is built) takes over: it destroys the node of the earlier one, so only one
// answers to the name "Translation", and the texts that followed the earlier one follow it.
//
// The language is the process's: one translation is in force at a time, and InForce() is the
// one place that says which (the newest awake one; none before the first or after it is gone).
// Texts made outside a scene's components (messages, step names) are translated through it.
class Localisation final : public Component {
public:
    CHIPSMITH_CLONEABLE(Localisation)

    static inline const std::string settingsKey = "selectedLanguage";

    std::vector<Translation> translations;
    std::string selectedLanguage = "English";
    std::vector<std::string> availableLanguages;
    std::string directoryPath;
    std::vector<std::filesystem::path> info;
    Linked<Ref<Button>> langButton{this};
    Event<> onLanguageChanged;
    Event<Localisation&> onReplaced;  // by a later translation component, which takes over

    void Awake() override;
    void OnDestroy() override;

    const std::string& GetText(std::string_view id) const { return TranslationFiles::Find(translations, id); }
    void ChangeLanguage();
    // Makes every `Text` and `TooltipText` key under `root` follow this component: the
    // translation goes into the text of the label, button or toggle on the same node, the
    // placeholder of a text field, or the element's tooltip, now and after every change of
    // language. Keys without a translation keep the text they have.
    void ApplyTexts(Node& root);

    static Localisation* InForce() { return inForce_; }

    // One line of a translation file; false for a line with two or more "=" and no "=-".
    static bool ParseLine(std::string_view line, Translation& entry);

private:
    // The entries of the selected language's file, in place of those held; false when the file
    // is missing or a line is broken (the entries before it stay).
    bool LoadEntries();
    void ReplaceEarlierInstances();
    void ShowLanguage();

    static inline Localisation* inForce_ = nullptr;
};

}  // namespace chipsmith
