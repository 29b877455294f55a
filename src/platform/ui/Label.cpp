/*
 * Reads the label's rich text and finds the link under a point. One parser serves both PlainText
 * and Links, so link positions and the shown characters come from the same count. FindLinkAt
 * relies on that: it turns a screen point into a character index of the plain text, then looks for
 * the link whose range holds it. Nothing is cached, so a change of the text shows in the next
 * call.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/services/TextMetrics.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

namespace {

struct TagInfo {
    std::string_view name;
    bool takesValue;
};
// The closing form of these tags never takes a value; the flag concerns the opening form alone.
constexpr std::array<TagInfo, 8> kTags{{{"b", false},
                                        {"i", false},
                                        {"u", false},
                                        {"s", false},
                                        {"color", true},
                                        {"size", true},
                                        {"line-height", true},
                                        {"link", true}}};

struct Tag {
    std::string_view name;
    bool closing = false;
    std::string value;
    size_t length = 0;  // bytes, '<' to '>'
};

// Reads a known tag at `pos` (which holds '<'); false for anything else, which then stays text.
bool ReadTag(std::string_view s, size_t pos, Tag& tag) {
    size_t j = pos + 1;
    tag.closing = j < s.size() && s[j] == '/';
    if (tag.closing) ++j;
    const size_t nameStart = j;
    while (j < s.size() && (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '-')) ++j;
    std::string name(s.substr(nameStart, j - nameStart));
    // Tag names match in either case, so <B> is read as <b>.
    for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const auto info = std::find_if(kTags.begin(), kTags.end(), [&](const TagInfo& t) { return t.name == name; });
    // The end-of-text test must come before s[j] is read below; a text ending in "<b" is refused
    // here.
    if (info == kTags.end() || j >= s.size()) return false;
    // The view is taken from the static table, not from the local string, which is gone after the
    // return.
    tag.name = info->name;
    tag.value.clear();
    if (s[j] == '=' && info->takesValue && !tag.closing) {
        // The value must reach its '>' before a line feed or another '<', and must not be empty;
        // otherwise the tag stays text.
        const size_t end = s.find_first_of(">\n<", j + 1);
        if (end == std::string_view::npos || s[end] != '>' || end == j + 1) return false;
        tag.value = std::string(s.substr(j + 1, end - j - 1));
        // Only a matching pair of quotes is removed, so "a" in quotes becomes a. The size test
        // keeps a lone quote from counting as both ends.
        if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
            tag.value.back() == tag.value.front())
            tag.value = tag.value.substr(1, tag.value.size() - 2);
        j = end;
    } else if (s[j] != '>' || (info->takesValue && !tag.closing)) {
        return false;
    }
    tag.length = j + 1 - pos;
    return true;
}

// Splits rich text into the shown text and its links (positions in characters of the shown text).
void Parse(const std::string& text, std::string* plain, std::vector<TextLink>* links) {
    // Counts shown characters, not bytes, and tags add nothing: "a<link=x>bc</link>" gives "abc"
    // and a link with first character 1 and count 2. Either output may be null when the caller
    // needs just the other.
    int count = 0;
    bool linkOpen = false;
    TextLink open;
    auto closeLink = [&] {
        // A stray closing tag finds no open link and adds nothing, though it is still left out of
        // the shown text.
        if (!linkOpen) return;
        open.characterCount = count - open.firstCharacter;
        if (links) links->push_back(open);
        linkOpen = false;
    };
    Tag tag;
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == '<' && ReadTag(text, pos, tag)) {
            if (tag.name == "link") {
                closeLink();  // links do not nest: a new one ends the previous
                if (!tag.closing) {
                    open = TextLink{tag.value, count, 0};
                    linkOpen = true;
                }
            }
            pos += tag.length;
            continue;
        }
        // A multi-byte character is copied whole and counted once.
        const size_t n = utf8::SequenceLength(text, pos);
        if (plain) plain->append(text, pos, n);
        ++count;
        pos += n;
    }
    // A link without a closing tag runs to the end of the text.
    closeLink();
}

}  // namespace

std::string Label::PlainText() const {
    // With rich text off, tags are ordinary characters, and Links() is empty to match.
    if (!richText) return text;
    std::string plain;
    plain.reserve(text.size());
    Parse(text, &plain, nullptr);
    return plain;
}

std::vector<TextLink> Label::Links() const {
    std::vector<TextLink> links;
    if (richText) Parse(text, nullptr, &links);
    return links;
}

void Label::PointerUp(Vec2 p, bool over) {
    if (over) onPointerClick.Invoke(p);
}

// Measured without tags at the label's own font size and weight, so <size> or <b> inside the text
// does not change the result.
Vec2 Label::PreferredSize() const { return engine().textMetrics().Measure(PlainText(), fontSize, bold); }

// Without a back-end's layout: the lines stacked and centred vertically in the rectangle, each
// line placed by the alignment, characters side by side at their measured widths.
int Label::FindLinkAt(Vec2 screenPoint) const {
    if (linkHitTest) return linkHitTest(*this, screenPoint);
    const std::vector<TextLink> links = Links();
    if (links.empty()) return -1;

    const TextMetrics& metrics = engine().textMetrics();
    const std::string plain = PlainText();
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = plain.find('\n', start);
        // The line feed itself is left out of the line. An empty text still gives one empty line.
        lines.push_back(std::string_view(plain).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<float> heights;
    float total = 0;
    for (auto line : lines) {
        heights.push_back(metrics.Measure(std::string(line), fontSize, bold).y);
        total += heights.back();
    }

    const Rect r = ScreenRect();
    // Two lines of height 10 in a rectangle at y 100 of height 40 start at 100 + (40 - 20) / 2 =
    // 110.
    float top = r.y + (r.height - total) / 2;
    int lineFirstChar = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::string line(lines[li]);
        const int lineChars = static_cast<int>(utf8::Length(line));
        // The lower edge is excluded, so a point on the border of two lines belongs to the lower
        // one.
        if (screenPoint.y >= top && screenPoint.y < top + heights[li]) {
            const float width = metrics.Measure(line, fontSize, bold).x;
            float x = align == TextAlign::Left    ? r.x
                      : align == TextAlign::Right ? r.x + r.width - width
                                                  : r.x + (r.width - width) / 2;
            int hit = -1;
            int index = 0;
            // pos walks in bytes and index in characters, because link ranges are held in
            // characters.
            for (size_t pos = 0; pos < line.size(); pos += utf8::SequenceLength(line, pos), ++index) {
                const float w = metrics.Measure(line.substr(pos, utf8::SequenceLength(line, pos)), fontSize, bold).x;
                if (screenPoint.x >= x && screenPoint.x < x + w) {
                    hit = lineFirstChar + index;
                    break;
                }
                x += w;
            }
            // The point is level with this line but beside its characters, so no other line can
            // match.
            if (hit < 0) return -1;
            for (size_t k = 0; k < links.size(); ++k)
                if (hit >= links[k].firstCharacter && hit < links[k].firstCharacter + links[k].characterCount)
                    return static_cast<int>(k);
            return -1;
        }
        top += heights[li];
        // For "ab\ncd" the second line starts at character 0 + 2 + 1 = 3.
        lineFirstChar += lineChars + 1;  // the line feed is a character of the plain text
    }
    return -1;
}

}  // namespace chipsmith
