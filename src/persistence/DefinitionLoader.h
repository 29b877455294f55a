#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/ChipLibrary.h"
#include "persistence/SavedChip.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

// How large a chip may be once its packaged chips are expanded. Definitions are shared, so
// loading costs little whatever the size; a circuit running the chip holds state for every chip
// inside (about a hundred bytes each), which these bound.
struct ExpansionLimits {
    static constexpr uint64_t kPrimitiveChips = 10'000'000;
    static constexpr uint32_t kNestingDepth = 256;
    uint64_t primitiveChips = kPrimitiveChips;
    uint32_t nestingDepth = kNestingDepth;
};

// Reads chip files straight into definitions, in creation order: a chip can only contain chips
// made before it, so every chip it uses is in the library by the time it is built. A chip that
// fails is left out, with the error logged, and the pass goes on: the chips that need it fail in
// their turn ("Failed to load sub component: ..."), every other chip loads.
class DefinitionLoader {
public:
    using Limits = ExpansionLimits;

    struct Result {
        bool loaded = false;
        // Above every creation index found in the files, also when the pass stopped early.
        int nextCreationIndex = 0;
    };

    // Reads every file first (one that cannot be read or parsed stops the pass before any chip
    // is built), sorts the records by creation index and builds them one after another.
    // `loaded` is false when any chip failed.
    static Result LoadAll(const std::vector<std::filesystem::path>& chipPaths, ChipLibrary& library,
                          const Limits& limits = {});

    // The definition of a packaged chip from its record: primitive components by their kind,
    // the others from the library, pins connected as saved, cyclic marks from the file. Null,
    // with the error logged, when a component is unknown or its pins do not match.
    // Records already read, built into `library` as LoadAll builds them. With `problem`, the
    // first error goes there instead of the log.
    static bool LoadRecords(std::vector<SavedChip> chips, ChipLibrary& library, const Limits& limits = {},
                            Sentence* problem = nullptr);
    // Which of these records would load, by name in the order built, without building anything
    // that stays or logging anything; `problem` gets the first error, if there was one.
    static std::vector<std::string> DryRun(std::vector<SavedChip> chips, Sentence& problem, const Limits& limits = {});

    // A chip beyond `limits` is refused too. With `problem`, the error goes there instead of the log.
    static std::unique_ptr<ChipDefinition> BuildPackaged(const SavedChip& chip, const ChipLibrary& library,
                                                         const Limits& limits = {}, Sentence* problem = nullptr);

    // The circuit of a saved chip reopened as the workspace: the same components in the file's
    // order, its inputs and outputs on the bars in that order, named as saved. Reopening is more
    // lenient than loading: extra pin entries are ignored. Null, with the error logged, when a
    // component is unknown or a connection names what the circuit does not have.
    static std::unique_ptr<ChipDefinition> BuildReopened(const SavedChip& chip, const ChipLibrary& library,
                                                         const Limits& limits = {}, Sentence* problem = nullptr);
};

}  // namespace chipsmith
