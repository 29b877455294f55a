/*
 * Walks and builds UTF-8 text one code point at a time. SequenceLength sets the step for decoding,
 * counting and indexing, so they agree on where characters begin, malformed bytes included. It
 * returns at least 1 inside the text, which is what ends the loops here.
 */
#include "platform/ui/Utf8.h"

namespace chipsmith::utf8 {

namespace {
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

size_t ExpectedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // Continuation bytes, 0xC0, 0xC1 and anything above 0xF4 cannot start a sequence.
    return 0;
}
}  // namespace

size_t SequenceLength(std::string_view s, size_t pos) {
    if (pos >= s.size()) return 0;
    const size_t n = ExpectedLength(static_cast<unsigned char>(s[pos]));
    // A sequence cut off by the end of the text counts as a single malformed byte.
    if (n == 0 || pos + n > s.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[pos + i]))) return 1;
    return n;
}

char32_t Decode(std::string_view s, size_t pos) {
    if (pos >= s.size()) return 0;
    const auto lead = static_cast<unsigned char>(s[pos]);
    const size_t n = SequenceLength(s, pos);
    if (n == 1) return lead < 0x80 ? lead : 0xFFFD;
    // The mask drops the length bits of the lead byte. For C3 A9, n is 2 and the mask 0x1F,
    // leaving 0x03; adding the six bits 0x29 gives U+00E9.
    char32_t c = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    return c;
}

void Append(std::string& out, char32_t c) {
    // Surrogates and values past the Unicode range have no UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); pos += SequenceLength(s, pos)) ++n;
    return n;
}

size_t ByteOffset(std::string_view s, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < s.size(); ++i) pos += SequenceLength(s, pos);
    return pos;
}

}  // namespace chipsmith::utf8
