/*
 * Covers two components that produce rich text for labels. The credits component builds its text
 * when its node wakes and hands it to the label on the first frame, so tests read creditsText at
 * once but the label only after Frame. The about component works only when Apply is called: it
 * reads the label on its own node, replaces named colours and sizes, and writes the result to a
 * separate target label. Both are also run on the texts that ChromeTemplates supplies.
 */
#include <gtest/gtest.h>

#include "editor/controls/ChromeTemplates.h"
#include "editor/menus/AboutEditor.h"
#include "editor/menus/CreditManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Controls.h"
#include "support/LogCapture.h"

namespace chipsmith {
namespace {

class CreditManagerTest : public ::testing::Test {
protected:
    // The workbench is wired while its node sleeps, then woken.
    CreditManager* Make(std::vector<Credits> credits, std::string initial = "") {
        Node* n = platform.engine.scene.CreateRoot("Credits");
        label = n->AddComponent<Label>();
        // The fields have to be set before the node wakes, because the credits are added to
        // creditsText at that moment.
        n->SetActive(false);
        CreditManager* m = n->AddComponent<CreditManager>();
        m->credits = std::move(credits);
        m->creditsText = std::move(initial);
        m->creditsTextUI = label;
        n->SetActive(true);
        return m;
    }

    HeadlessPlatform platform;
    Label* label = nullptr;
};

TEST_F(CreditManagerTest, HeadersAndNamesInTheRichTextFormat) {
    CreditManager* m = Make({{"Code", {"Ada", "Alan"}}, {"Art", {}}}, "Top\n");
    const std::string expected =
        "Top\n"
        "<line-height=50%>\n</line-height><color=#D9D9D9><size=150%>Code</size></color><line-height=130%>\n</line-height>"
        "Ada\nAlan\n"
        "<line-height=50%>\n</line-height><color=#D9D9D9><size=150%>Art</size></color><line-height=130%>\n</line-height>";
    EXPECT_EQ(m->creditsText, expected);
    EXPECT_EQ(label->text, "");  // shown before the first frame, not at creation
    platform.Frame();
    EXPECT_EQ(label->text, expected);
    // Each header brings a line break before and after its title, and these remain when the tags
    // are removed. That gives the empty line above Code and above Art. Art has no names, so its
    // title ends the text.
    EXPECT_EQ(label->PlainText(), "Top\n\nCode\nAda\nAlan\n\nArt\n");
}

TEST_F(CreditManagerTest, NoEntriesLeaveTheTextAsItWas) {
    CreditManager* m = Make({}, "Only this");
    platform.Frame();
    EXPECT_EQ(m->creditsText, "Only this");
    EXPECT_EQ(label->text, "Only this");
}

// Here the node is awake from the start and no label is set. One frame must log a single error and
// not crash.
TEST_F(CreditManagerTest, WithoutALabelItLogs) {
    LogCapture errors{LogLevel::Error};
    Node* n = platform.engine.scene.CreateRoot("Credits");
    n->AddComponent<CreditManager>();
    platform.Frame();
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(CreditManagerTest, ChipsmithCreditsNameTheProduct) {
    Make(ChromeTemplates::ChipsmithCredits());
    platform.Frame();
    // Position 0 means the text opens with the first header: its leading line break, then the
    // title.
    EXPECT_EQ(label->PlainText().find("\nChipsmith\n"), 0u);
    EXPECT_NE(label->PlainText().find("digital logic circuits"), std::string::npos);
}

class AboutEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node* n = platform.engine.scene.CreateRoot("About source");
        source = n->AddComponent<Label>();
        editor = n->AddComponent<AboutEditor>();
        target = platform.engine.scene.CreateRoot("About")->AddComponent<Label>();
        editor->target = target;
        // Channels run from 0 to 1 and are written as two hex digits each, without alpha. 128/255
        // becomes 80, so accent is #FF8000. Grey's 0.5 is 127.5 of 255 and also becomes 80, so the
        // value is rounded rather than cut off.
        editor->cols = {{"accent", Color(1, 128 / 255.f, 0, 1)}, {"grey", Color(0.5f, 0.5f, 0.5f, 1)}};
        editor->sizes = {{"title", 36}, {"small", 12}};
    }

    HeadlessPlatform platform;
    Label* source = nullptr;
    Label* target = nullptr;
    AboutEditor* editor = nullptr;
};

TEST_F(AboutEditorTest, ReplacesEveryNamedColourAndSize) {
    // Accent occurs twice, so replacing only the first match would fail. A name that is not in the
    // list, such as unknown, stays in its tag.
    source->text = "<size=title><color=accent>A</color></size> <color=grey>b</color> <color=accent>c</color>"
                   " <size=small>d</size> <color=unknown>e</color>";
    editor->Apply();  // source: the label of its own node
    EXPECT_EQ(target->text,
              "<size=36><color=#FF8000>A</color></size> <color=#808080>b</color> <color=#FF8000>c</color>"
              " <size=12>d</size> <color=unknown>e</color>");
    EXPECT_EQ(source->text.substr(0, 12), "<size=title>");  // the source stays as written
}

// Frames alone must leave the target empty; the replacement waits for Apply.
TEST_F(AboutEditorTest, DoesNothingPerFrame) {
    source->text = "<color=accent>x</color>";
    platform.Frames(3);
    EXPECT_EQ(target->text, "");
}

TEST_F(AboutEditorTest, WithoutATargetItLogs) {
    LogCapture errors{LogLevel::Error};
    editor->target = nullptr;
    editor->Apply();
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(AboutEditorTest, ChipsmithAboutTextLeavesNoNamesBehind) {
    source->text = ChromeTemplates::AboutSource();
    editor->cols = ChromeTemplates::AboutColours();
    editor->sizes = ChromeTemplates::AboutSizes();
    editor->Apply();
    // A name left in the form "=accent>" would mean that the supplied text uses a colour or size
    // its lists do not define.
    for (const char* name : {"accent", "muted", "title", "heading"})
        EXPECT_EQ(target->text.find(std::string("=") + name + ">"), std::string::npos) << name;
    // Without this check the loop below would pass on a text that has no links. Calling rfind with
    // position 0 tests only the start of the string.
    ASSERT_FALSE(target->Links().empty());
    for (const TextLink& link : target->Links()) EXPECT_EQ(link.id.rfind("https://", 0), 0u) << link.id;
    EXPECT_EQ(target->PlainText().rfind("Chipsmith\n", 0), 0u);
}

}  // namespace
}  // namespace chipsmith
