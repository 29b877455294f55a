/*
 * Checks how a label turns rich text into what is shown and hit: which tags are stripped, where
 * links fall in the stripped text, how that text is measured, and which link lies under a point.
 * The stages build on each other, since link spans count characters of the plain text, and sizes
 * and hits depend on the same text laid out in lines. The pure text tests use a bare label, while
 * measuring and hit testing place one on a headless screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_support.h"

namespace chipsmith::testing {
namespace {

struct StripCase {
    const char* rich;
    const char* plain;
};

class LabelStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(LabelStripTest, PlainTextDropsKnownTagsOnly) {
    Label label;
    label.text = GetParam().rich;
    EXPECT_EQ(label.PlainText(), GetParam().plain);
    // With rich text off nothing is parsed, so even known tags must come back exactly as written.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), GetParam().rich);
}

// A tag is judged by itself, not as part of a pair: in "<color>no value</color>" the opener lacks
// its value and stays, yet the closer is still dropped. In "<<b>>" the first bracket opens no tag,
// so only the inner "<b>" goes and "<>" remains.
INSTANTIATE_TEST_SUITE_P(
    Tags, LabelStripTest,
    ::testing::Values(StripCase{"plain", "plain"}, StripCase{"<b>bold</b> <i>it</i> <u>un</u>", "bold it un"},
                      StripCase{"<B>upper</B>", "upper"},
                      StripCase{"<color=#FF8000>orange</color>", "orange"},
                      StripCase{"<color=\"red\">red</color>", "red"},
                      StripCase{"<size=150%>big</size><size=12>small</size>", "bigsmall"},
                      StripCase{"<line-height=50%>\n</line-height>Header", "\nHeader"},
                      StripCase{"<link=\"https://a.b/c?d=1\">site</link>", "site"},
                      StripCase{"<link=id>bare</link>", "bare"},
                      // Not tags: shown as written.
                      StripCase{"a < b > c", "a < b > c"}, StripCase{"<foo>x</foo>", "<foo>x</foo>"},
                      StripCase{"<color>no value</color>", "<color>no value"},
                      StripCase{"<b=1>value on b", "<b=1>value on b"}, StripCase{"<b", "<b"},
                      StripCase{"<size=>x", "<size=>x"}, StripCase{"<color=#FFF\n>x", "<color=#FFF\n>x"},
                      StripCase{"<<b>>", "<>"}));

TEST(LabelLinks, GiveIdAndSpanInThePlainText) {
    Label label;
    label.text = "<b>Go</b> to <link=\"home\"><color=#00FF00>h\xC3\xA9re</color></link> or\n<link='x'>th</link>ere";
    ASSERT_EQ(label.PlainText(), "Go to h\xC3\xA9re or\nthere");
    const std::vector<TextLink> links = label.Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "home");
    // "Go to " takes characters 0 to 5, so the first link starts at 6. Its 4 characters and the 4
    // of " or" plus the line break put the second at 14; the two-byte letter counts once and the
    // break counts too.
    EXPECT_EQ(links[0].firstCharacter, 6);
    EXPECT_EQ(links[0].characterCount, 4);  // h é r e: characters, not bytes
    EXPECT_EQ(links[1].id, "x");
    EXPECT_EQ(links[1].firstCharacter, 14);
    EXPECT_EQ(links[1].characterCount, 2);
}

TEST(LabelLinks, UnclosedAndOverlappingLinks) {
    Label label;
    // Links do not nest. The plain text is "abcdefg": a covers 0 and 1, b covers 2 and 3, the
    // second closing tag finds nothing open, e lies outside at 4, and c starts at 5.
    label.text = "<link=a>ab<link=b>cd</link></link>e<link=c>fg";
    const std::vector<TextLink> links = label.Links();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].id, "a");
    EXPECT_EQ(links[0].characterCount, 2);  // a new link ends the open one
    EXPECT_EQ(links[1].firstCharacter, 2);
    EXPECT_EQ(links[1].characterCount, 2);
    EXPECT_EQ(links[2].firstCharacter, 5);
    EXPECT_EQ(links[2].characterCount, 2);  // runs to the end of the text
    label.richText = false;
    EXPECT_TRUE(label.Links().empty());
}

TEST_F(UiTest, PreferredSizeMeasuresThePlainText) {
    Label& label = *Place<Label>({0, 0, 100, 20});
    label.text = "<b>abcd</b>\nab";
    label.fontSize = 10;
    // The widest line sets the width, and tags add nothing to it: "abcd" gives 4 * 6 = 24, while
    // the shorter "ab" does not matter.
    const Vec2 size = label.PreferredSize();
    EXPECT_FLOAT_EQ(size.x, 24);  // 4 characters of 6
    EXPECT_FLOAT_EQ(size.y, 24);  // 2 lines of 12
    EXPECT_FLOAT_EQ(label.preferredWidth(), 24);
}

// The label's rect is (100, 100, 400, 100); at font size 10 a character is 6 wide and a line
// 12 tall, so the two lines lie at y 138..150 and 150..162.
struct HitCase {
    const char* name;
    TextAlign align;
    Vec2 point;
    int link;
};

class LabelHitTest : public UiTest, public ::testing::WithParamInterface<HitCase> {};

// Both lines hold 4 characters, 24 wide. Centred they start at x 288, so the linked half runs from
// 300 to 312: 303 hits c, 297 falls on f. Left aligned they start at 100, which puts c at 112 to
// 118; right aligned they start at 476, which puts h at 494 to 500. A result of -1 means no link,
// as opposed to index 0.
TEST_P(LabelHitTest, FindsTheLinkUnderAPoint) {
    auto* label = Place<Label>({100, 100, 400, 100});
    label->fontSize = 10;
    label->align = GetParam().align;
    label->text = "ab<link=\"x\">cd</link>\nef<link=\"y\">gh</link>";
    EXPECT_EQ(label->FindLinkAt(GetParam().point), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, LabelHitTest,
    ::testing::Values(HitCase{"CentreOnC", TextAlign::Center, {303, 144}, 0},  // line 0 spans x 288..312
                      HitCase{"CentreOnD", TextAlign::Center, {311, 139}, 0},
                      HitCase{"CentreOnA", TextAlign::Center, {291, 144}, -1},
                      HitCase{"CentrePastLine", TextAlign::Center, {320, 144}, -1},
                      HitCase{"CentreSecondLineG", TextAlign::Center, {301, 155}, 1},
                      HitCase{"CentreSecondLineF", TextAlign::Center, {297, 155}, -1},
                      HitCase{"AboveText", TextAlign::Center, {303, 130}, -1},
                      HitCase{"BelowText", TextAlign::Center, {303, 170}, -1},
                      HitCase{"LeftOnC", TextAlign::Left, {115, 144}, 0},
                      HitCase{"LeftOnB", TextAlign::Left, {109, 144}, -1},
                      HitCase{"RightOnH", TextAlign::Right, {497, 160}, 1},
                      HitCase{"RightOnE", TextAlign::Right, {478, 160}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, BackEndLinkHitTestIsUsedWhenSet) {
    auto* label = Place<Label>({0, 0, 100, 100});
    label->text = "<link=a>a</link>";
    Vec2 asked;
    label->linkHitTest = [&](const Label& l, Vec2 p) {
        EXPECT_EQ(&l, label);
        asked = p;
        // The text has a single link, so 7 can only come from this hook; its answer is passed on
        // without a check against the label's links.
        return 7;
    };
    EXPECT_EQ(label->FindLinkAt({3, 4}), 7);
    EXPECT_EQ(asked, Vec2(3, 4));
}

}  // namespace
}  // namespace chipsmith::testing
