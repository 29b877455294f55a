/*
 * Drives the OpenHyperlinks component through a headless platform: the fixture puts a label with
 * two links in the scene, and the tests move or click a simulated pointer and then look at three
 * places. The label's characterColors show the hover highlight, the component's fields show which
 * link is tracked, and the screen's list of opened URLs shows what a click led to. Hover checks
 * depend on PointAt running a frame after the move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/menus/OpenHyperlinks.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Controls.h"
#include "support/LogCapture.h"
#include "support/ScreenClick.h"

namespace chipsmith {
namespace {

// One line of 6-pixel characters, centred vertically in a 600 x 100 label at the top left:
// "Go " [0, 18), link 0 "here" [18, 42), " or " [42, 66), link 1 "there" [66, 96).
class OpenHyperlinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node* n = platform.engine.scene.CreateRoot("About");
        label = n->AddComponent<Label>();
        label->anchor = label->pivot = {0, 0};
        label->size = {600, 100};
        label->align = TextAlign::Left;
        label->fontSize = 10;
        label->text = "Go <link=\"https://chipsmith.example/docs\">here</link> or <link=\"file:///etc/passwd\">there</link>";
        links = n->AddComponent<OpenHyperlinks>();
        platform.Frame();
    }

    void PointAt(Vec2 p) {
        platform.MovePointer(p);
        platform.Frame();
    }
    void ClickAt(Vec2 p) { ClickScreen(platform, p); }
    // Indices count the visible characters without the tags, so "here" is 3 to 6 and "there" is 11
    // to 15.
    std::vector<int> Coloured() const {
        std::vector<int> out;
        for (auto& [k, c] : label->characterColors)
            if (c == links->hoverColor) out.push_back(k);
        return out;
    }

    // The points sit at half the label's height, where the single line is centred. At 6 pixels a
    // character, x = 25 falls in character 4, x = 70 in character 11 and x = 5 in character 0.
    static constexpr Vec2 kOnHere{25, 50};
    static constexpr Vec2 kOnThere{70, 50};
    static constexpr Vec2 kOnPlainText{5, 50};

    HeadlessPlatform platform;
    Label* label = nullptr;
    OpenHyperlinks* links = nullptr;
};

TEST_F(OpenHyperlinksTest, HoverColoursTheLinkAndLeavingGivesItsColoursBack) {
    label->characterColors[4] = Color(1, 0, 0, 1);  // an "e" coloured by someone else
    PointAt(kOnHere);
    EXPECT_EQ(links->pCurrentLink, 0);
    EXPECT_TRUE(links->isLinkHighlighted());
    EXPECT_EQ(Coloured(), (std::vector<int>{3, 4, 5, 6}));
    // One saved entry per link character, including the three that had no colour of their own.
    // Leaving must therefore erase 3, 5 and 6 and put red back on 4, which leaves the single entry
    // checked below.
    EXPECT_EQ(links->pOriginalVertexColors.size(), 4u);

    PointAt(kOnPlainText);
    EXPECT_EQ(links->pCurrentLink, -1);
    EXPECT_FALSE(links->isLinkHighlighted());
    ASSERT_EQ(label->characterColors.size(), 1u);
    EXPECT_EQ(label->characterColors.at(4), Color(1, 0, 0, 1));
    EXPECT_TRUE(links->pOriginalVertexColors.empty());
}

TEST_F(OpenHyperlinksTest, MovingFromLinkToLinkMovesTheHighlight) {
    PointAt(kOnHere);
    PointAt(kOnThere);
    EXPECT_EQ(links->pCurrentLink, 1);
    EXPECT_EQ(Coloured(), (std::vector<int>{11, 12, 13, 14, 15}));
    PointAt({700, 50});  // off the label
    EXPECT_EQ(links->pCurrentLink, -1);
    EXPECT_TRUE(label->characterColors.empty());
}

TEST_F(OpenHyperlinksTest, WithoutHoverColourTheLinkIsStillTracked) {
    links->doesColorChangeOnHover = false;
    PointAt(kOnHere);
    EXPECT_EQ(links->pCurrentLink, 0);
    EXPECT_TRUE(label->characterColors.empty());
}

TEST_F(OpenHyperlinksTest, ClickingALinkOpensItsAddress) {
    ClickAt(kOnHere);
    EXPECT_EQ(platform.screen.OpenedURLs(), (std::vector<std::string>{"https://chipsmith.example/docs"}));
}

TEST_F(OpenHyperlinksTest, ClickingPlainTextOpensNothing) {
    ClickAt(kOnPlainText);
    EXPECT_TRUE(platform.screen.OpenedURLs().empty());
}

TEST_F(OpenHyperlinksTest, OnlyWebAndMailAddressesAreOpened) {
    LogCapture errors{LogLevel::Error};
    ClickAt(kOnThere);
    EXPECT_TRUE(platform.screen.OpenedURLs().empty());
    EXPECT_EQ(errors.lines.size(), 1u);

    const std::pair<const char*, bool> cases[] = {{"https://a.b", true},   {"http://a.b", true},
                                                  {"mailto:x@y.z", true},  {"https://", false},
                                                  {"file:///etc", false},  {"javascript:alert(1)", false},
                                                  {"chipsmith.app", false}, {"", false}};
    for (auto [address, web] : cases) EXPECT_EQ(OpenHyperlinks::IsWebAddress(address), web) << address;
}

TEST_F(OpenHyperlinksTest, HidingTheLabelDropsTheHighlight) {
    PointAt(kOnHere);
    label->node().SetActive(false);
    // No frame runs between hiding and these checks, so the highlight has to go during the
    // deactivation itself.
    EXPECT_TRUE(label->characterColors.empty());
    EXPECT_EQ(links->pCurrentLink, -1);
}

}  // namespace
}  // namespace chipsmith
