#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

// The JSON text of chip files and wire-layout files.
//
// Writing keeps the members in record order. Pretty-printed text is indented by four spaces,
// one member per line, and ends with a line feed; compact text is one line. Text is UTF-8
// without a byte-order mark. Single-precision values (colours, anchor points) are written with
// the fewest digits that read back to the same float. A string that is not valid UTF-8 or a
// number that is not finite cannot be written: the result is nullopt and the error is logged.
//
// Reading is tolerant: members in any order, unknown members ignored, missing (or null)
// members read as empty string, zero, false or empty array, and a leading byte-order mark is
// skipped. Text that is not JSON, a member of the wrong kind, a number out of its range (a
// position or an anchor point beyond ±100,000, a work area's size outside 0 to 100,000, a
// creation index outside 0 to 1,000,000,000, an integer beyond 32 bits, any number beyond a
// double's range, even in an unknown member), text over 64 MB or nested more than 64 deep, and a
// chip name that cannot be a file name here (see NameRule::StoredNameProblem) is an error:
// nullopt, and the log names `source` (normally the file path) and the member. No exception
// leaves the reader.
class ChipFileJson {
public:
    static constexpr size_t kMaxTextSize = size_t{64} << 20;
    static constexpr size_t kMaxNesting = 64;
    static constexpr float kMaxCoordinate = 100000;
    static constexpr int32_t kMaxCreationIndex = 1000000000;

    static std::optional<std::string> ToJson(const SavedChip& chip, bool prettyPrint = true);
    static std::optional<std::string> ToJson(const SavedWireLayout& layout, bool prettyPrint = true);

    // With `error`, the problem goes there instead of the log (for a look that must stay quiet).
    static std::optional<SavedChip> ReadSavedChip(std::string_view text, std::string_view source,
                                                  Sentence* error = nullptr);
    static std::optional<SavedWireLayout> ReadSavedWireLayout(std::string_view text, std::string_view source);
};

}  // namespace chipsmith
