/*
 * Decides whether a text may serve as a chip or project name, and gives the reason as a Sentence
 * when it may not. A new name is trimmed, passes the shared checks of CommonRefusal, and then the
 * one check that is its kind's own. A name found on disk takes a separate, looser path that
 * neither trims nor limits the length. Length and character checks work on decoded code points, so
 * DecodeStrict comes before them. The functions ending in Problem run the matching Refusal and
 * flatten its sentence to plain text. Nothing here changes state.
 */
#include "persistence/NameRule.h"

#include <algorithm>
#include <cstdint>

namespace chipsmith {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The four-iterator form of std::equal also compares the lengths, so "CO" does not match "CON".
// Letters outside A to Z are compared as they are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// The code points of strictly valid UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), or nullopt.
std::optional<std::u32string> DecodeStrict(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<uint8_t>(s[i]);
        size_t length = 0;
        // `least` is the smallest code point that needs a sequence of this length. The bytes C0 AF
        // decode to 0x2F, a slash, which is below the 0x80 of two-byte sequences and is therefore
        // refused as overlong.
        char32_t c = 0, least = 0;
        if (b0 < 0x80) {
            length = 1, c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2, c = b0 & 0x1F, least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3, c = b0 & 0x0F, least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4, c = b0 & 0x07, least = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read past the view.
        if (s.size() - i < length) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<uint8_t>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC,
            // the euro sign.
            c = (c << 6) | (b & 0x3F);
        }
        // The upper bound is needed because a four-byte lead leaves room for values up to
        // 0x1FFFFF.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The range from 0x80 to 0x9F takes two bytes in UTF-8, so this must be asked of decoded code
// points, not of bytes.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// The ASCII test comes first so that the cast to char loses nothing. Without it U+013A would be
// cut to 0x3A and be taken for a colon.
bool IsForbidden(char32_t c) {
    return c < 0x80 && std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// The rule that chips and projects share.
std::optional<Sentence> CommonRefusal(std::string_view name) {
    if (name.empty()) return Sentence{"Name_Needed", "a name is needed", {}};
    const std::optional<std::u32string> codePoints = DecodeStrict(name);
    if (!codePoints) return Sentence{"Name_Not_Text", "it is not valid UTF-8 text", {}};
    // Code points are counted, not bytes: 64 letters of two bytes each make 128 bytes and still
    // pass.
    if (codePoints->size() > NameRule::kMaxCodePoints)
        return Sentence{"Name_Too_Long", "it is longer than {0} characters", {std::to_string(NameRule::kMaxCodePoints)}};
    for (char32_t c : *codePoints) {
        if (IsControl(c)) return Sentence{"Name_Control_Character", "it contains a control character", {}};
        if (IsForbidden(c))
            return Sentence{"Name_Character", "it contains the character {0}, which file names cannot hold on every system",
                            {std::string(1, static_cast<char>(c))}};
    }
    // Windows keeps these for devices, whatever follows the first dot.
    const std::string_view base = name.substr(0, name.find('.'));
    static constexpr std::string_view devices[] = {"CON", "PRN", "AUX", "NUL"};
    // Without a dot, find gives npos and the base is the whole name. "nul.tar.gz" has the base
    // "nul" and is refused, while "null" passes.
    bool device = std::any_of(std::begin(devices), std::end(devices),
                              [&](std::string_view d) { return EqualsIgnoringCase(base, d); });
    // The size test guards the read of base[3] and limits the match to one digit: "com1" is
    // refused, "COM0" and "COM10" are not.
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9')
        device = device || EqualsIgnoringCase(base.substr(0, 3), "COM") || EqualsIgnoringCase(base.substr(0, 3), "LPT");
    if (device) return Sentence{"Name_Device", "\"{0}\" is the name of a device on some systems", {std::string(base)}};
    // back() needs a name that is not empty, which the first check of this function ensures.
    if (name.back() == '.') return Sentence{"Name_Trailing_Dot", "it ends with a dot", {}};
    return std::nullopt;
}

std::optional<std::string> PlainText(const std::optional<Sentence>& refusal) {
    if (!refusal) return std::nullopt;
    return refusal->Plain();
}

}  // namespace

std::string NameRule::Trimmed(std::string_view typed) {
    while (!typed.empty() && IsSpace(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && IsSpace(typed.back())) typed.remove_suffix(1);
    return std::string(typed);
}

std::optional<Sentence> NameRule::ChipNameRefusal(std::string_view typed) {
    const std::string name = Trimmed(typed);
    if (std::optional<Sentence> refusal = CommonRefusal(name)) return refusal;
    // This comparison is exact, case included, and uses the trimmed name, so " AND " is refused as
    // "AND".
    const auto& builtins = BuiltinChipNames();
    if (std::find(builtins.begin(), builtins.end(), name) != builtins.end())
        return Sentence{"Name_Builtin", "\"{0}\" is the name of a built-in chip", {name}};
    return std::nullopt;
}

std::optional<Sentence> NameRule::ProjectNameRefusal(std::string_view typed) {
    const std::string name = Trimmed(typed);
    if (std::optional<Sentence> refusal = CommonRefusal(name)) return refusal;
    if (IsSharedFolderName(name)) return Sentence{"Name_Shared_Folder", "\"{0}\" is the name of the shared folder", {name}};
    return std::nullopt;
}

std::optional<std::string> NameRule::ChipNameProblem(std::string_view typed) { return PlainText(ChipNameRefusal(typed)); }

std::optional<std::string> NameRule::ProjectNameProblem(std::string_view typed) {
    return PlainText(ProjectNameRefusal(typed));
}

std::optional<Sentence> NameRule::TypedCharacterRefusal(std::string_view text, char32_t c) {
    // Tab and line breaks count as white space for trimming, but they are control characters and
    // are dropped here, so the exception for white space further down matters for the plain space.
    if (IsControl(c)) return Sentence{"Name_Dropped_Control", "A control character is not allowed in a name", {}};
    if (IsForbidden(c))
        return Sentence{"Name_Dropped_Character", "\u201C{0}\u201D is not allowed in a name", {std::string(1, static_cast<char>(c))}};
    // The length is taken from the trimmed text, so 64 letters followed by two spaces count as 64
    // and a further letter is dropped. Text that does not decode skips the length check.
    const std::optional<std::u32string> codePoints = DecodeStrict(Trimmed(text));
    if (codePoints && codePoints->size() >= kMaxCodePoints &&
        !(c < 0x80 && IsSpace(static_cast<char>(c))))
        return Sentence{"Name_Dropped_Length", "A name holds at most {0} characters", {std::to_string(kMaxCodePoints)}};
    return std::nullopt;
}

std::optional<Sentence> NameRule::StoredNameRefusal(std::string_view name) {
    if (name == "." || name == "..") return Sentence{"Name_Folder", "{0} names a folder, not a file", {Quoted(name)}};
    if (name.find('\0') != std::string_view::npos) return Sentence{"Name_Nul", "it contains a NUL character", {}};
    if (name.find_first_of("/\\") != std::string_view::npos)
        return Sentence{"Name_Separator", "it contains a folder separator", {}};
    // The strict decoder also stops an overlong form of a slash, which the byte search above would
    // not find.
    if (!DecodeStrict(name)) return Sentence{"Name_Not_Utf8", "it is not valid UTF-8 text", {}};
    return std::nullopt;
}

std::optional<std::string> NameRule::StoredNameProblem(std::string_view name) { return PlainText(StoredNameRefusal(name)); }

const std::vector<std::string>& NameRule::BuiltinChipNames() {
    // Built on the first call and kept until the process ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names{
        "SIGNAL IN", "SIGNAL OUT", "AND", "NOT", "CLOCK", "SCREEN", "7SEG DISP",
        "SYMB",      "KEY",        "RAND", "TRISTATE", "BUS",  "HIGH",  "LOW",
    };
    return names;
}

bool NameRule::IsSharedFolderName(std::string_view name) { return EqualsIgnoringCase(name, "global"); }

}  // namespace chipsmith
