#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/ChipLibrary.h"
#include "persistence/SavedChip.h"

namespace chipsmith {

// Reads chip files straight into definitions, in creation order: a chip can only contain chips
// made before it, so every chip it uses is in the library by the time it is built. A failure
// ends the pass where it happens, with the error logged; the chips built before it stay.
class DefinitionLoader {
public:
    struct Result {
        bool loaded = false;
        // Above every creation index found in the files, also when the pass stopped early.
        int nextCreationIndex = 0;
    };

    // Reads every file first (one that cannot be read or parsed stops the pass before any chip
    // is built), sorts the records by creation index and builds them one after another.
    static Result LoadAll(const std::vector<std::filesystem::path>& chipPaths, ChipLibrary& library);

    // The definition of a packaged chip from its record: primitive components by their kind,
    // the others from the library, pins connected as saved, cyclic marks from the file. Null,
    // with the error logged, when a component is unknown or its pins do not match.
    static std::unique_ptr<ChipDefinition> BuildPackaged(const SavedChip& chip, const ChipLibrary& library);

    // The circuit of a saved chip reopened as the workspace: the same components in the file's
    // order, its inputs and outputs on the bars in that order, named as saved. Reopening is more
    // lenient than loading: extra pin entries are ignored. Null, with the error logged, when a
    // component is unknown or a connection names what the circuit does not have.
    static std::unique_ptr<ChipDefinition> BuildReopened(const SavedChip& chip, const ChipLibrary& library);
};

}  // namespace chipsmith
