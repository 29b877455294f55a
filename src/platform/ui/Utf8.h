#pragma once

#include <string>
#include <string_view>

namespace chipsmith::utf8 {

// Code-point helpers for UTF-8 text. A malformed byte counts as one code point of its own, so
// every function is total and never reads past the end.

// Length in bytes of the code point starting at `pos` (1 for a malformed byte).
size_t SequenceLength(std::string_view s, size_t pos);
// The code point starting at `pos`; U+FFFD for a malformed byte.
char32_t Decode(std::string_view s, size_t pos);
void Append(std::string& out, char32_t c);
size_t Length(std::string_view s);
// Byte offset of code point `index`, clamped to the end of the text.
size_t ByteOffset(std::string_view s, size_t index);

}  // namespace chipsmith::utf8
