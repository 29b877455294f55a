#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenes/MainMenuScene.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/controls/CustomButton.h"
#include "editor/localisation/Localisation.h"
#include "editor/localisation/Text.h"
#include "editor/localisation/Translation.h"
#include "editor/menus/ProjectButton.h"
#include "main_menu_support.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

std::string PathOf(const Node& node) {
    std::string path;
    for (const Node* n = &node; n; n = n->Parent()) path = "/" + n->name + path;
    return path;
}

// The words a control shows on its own node: a label's, button's or toggle's text, a field's
// placeholder, a drop-down's options.
std::vector<std::string> WordsOn(const Node& node) {
    if (const auto* l = node.GetComponent<Label>()) return {l->text};
    if (const auto* b = node.GetComponent<Button>()) return {b->text};
    if (const auto* t = node.GetComponent<Toggle>()) return {t->text};
    if (const auto* f = node.GetComponent<TextField>()) return {f->placeholder};
    if (const auto* d = node.GetComponent<Dropdown>()) return d->options;
    return {};
}

// The paths of the scene's nodes, shown or hidden, that show words without a translation key
// there (nor sentences shown through one), outside the nodes `names` picks out.
std::vector<std::string> UntranslatedTexts(Scene& scene, const std::function<bool(const Node&)>& names) {
    std::vector<std::string> found;
    for (const auto& root : scene.Roots())
        root->ForEachInTree([&](Node& node) {
            for (const Node* n = &node; n; n = n->Parent())
                if (names(*n)) return;
            bool words = false;
            for (const std::string& w : WordsOn(node)) words = words || !w.empty();
            const auto* key = node.GetComponent<Text>();
            if (words && !(key && (!key->id.empty() || !key->optionIds.empty() || key->IsFollowing())))
                found.push_back(PathOf(node));
        });
    return found;
}

// Words that read the same in every language: numbers, sizes ("1280 x 720", "2\u00D7") and "?".
bool Universal(const std::vector<std::string>& words) {
    for (const std::string& w : words)
        for (size_t i = 0; i < w.size(); ++i) {
            const bool times = w.compare(i, 2, "\u00D7") == 0;
            if (times) ++i;
            else if (std::string_view("0123456789 x.?").find(w[i]) == std::string_view::npos) return false;
        }
    return true;
}

// What shows names, numbers or signs, never translated: `names` (the chip bar's buttons), the
// projects' buttons, the language buttons (a language is named by its file), the application's
// name, and the About and Credits texts that list the names of libraries and fonts.
bool ShowsNamesOrNumbers(const Node& node, const std::vector<const Node*>& names) {
    for (const Node* n : names)
        if (&node == n) return true;
    static const std::vector<std::string> paths{"/UI Manager/Language", "/Main Menu/Window/Language Button",
                                                "/Main Menu/Chipsmith", "/Main Menu/About/Links Source",
                                                "/Main Menu/About/Links", "/Main Menu/Credits/Credits Text"};
    const std::string path = PathOf(node);
    for (const std::string& p : paths)
        if (path == p) return true;
    return node.GetComponent<ProjectButton>() != nullptr || Universal(WordsOn(node));
}

// The keys of the scene's texts, and those the shipped English file does not define; with the shipped
// translations' test (every English key in every language), none means every language has them.
struct KeyCheck {
    size_t keys = 0;
    std::vector<std::string> missing;
};
KeyCheck KeysWithoutEnglish(Scene& scene) {
    std::set<std::string> english;
    const auto lines = TranslationFiles::ReadLines(std::string(CHIPSMITH_SHIPPED_DATA) +
                                                   "/StreamingAssets/Localization/English.txt");
    EXPECT_TRUE(lines.has_value());
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        Translation entry;
        if (Localisation::ParseLine(line, entry)) english.insert(entry.id);
    }
    KeyCheck check;
    for (const auto& root : scene.Roots())
        root->ForEachInTree([&](Node& node) {
            const auto* key = node.GetComponent<Text>();
            if (!key) return;
            std::vector<std::string> ids = key->optionIds;
            if (!key->id.empty()) ids.push_back(key->id);
            check.keys += ids.size();
            for (const std::string& id : ids)
                if (!english.contains(id)) check.missing.push_back(PathOf(node) + ": " + id);
        });
    return check;
}

class InterfaceTexts : public WorkspaceFixture {};

// Every word the scenes build has a key, so that it has a text in every shipped language (which
// the shipped translations' test checks) and follows a switch.
TEST_F(InterfaceTexts, EveryWordOfTheWorkspaceHasAKey) {
    const std::vector<const Node*> names{chipBar().buttonHolder, &chipBar().buttonTemplate->node()};
    EXPECT_EQ(UntranslatedTexts(engine().scene, [&](const Node& n) { return ShowsNamesOrNumbers(n, names); }),
              std::vector<std::string>{});
    const KeyCheck keys = KeysWithoutEnglish(engine().scene);
    EXPECT_GT(keys.keys, 80u) << "the walk reaches the hidden dialogs and panels";
    EXPECT_EQ(keys.missing, std::vector<std::string>{});
}

class MenuTexts : public MenuUserTest {};

TEST_F(MenuTexts, EveryWordOfTheMainMenuHasAKey) {
    data.MakeProject("Kept");
    RegisterEditorStandIn();
    engine().scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
    engine().scene.LoadSceneNow(kMainMenuSceneIndex);
    user.Frame();
    EXPECT_EQ(UntranslatedTexts(engine().scene, [&](const Node& n) { return ShowsNamesOrNumbers(n, {}); }),
              std::vector<std::string>{});
    const KeyCheck keys = KeysWithoutEnglish(engine().scene);
    EXPECT_GT(keys.keys, 15u);
    EXPECT_EQ(keys.missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace chipsmith
