#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Sentence.h"

namespace chipsmith {

// The one rule for the names of chips and projects, which become the names of files and folders
// that are meant to be shared with other systems. Every place a name is made (the create menu,
// the project menu, import, the command line) asks here, and shows the reason of a refusal.
//
// A name is used trimmed of leading and trailing white space. Then it must be valid UTF-8 of 1
// to 64 code points, hold none of < > : " / \ | ? * nor a control character, not be a reserved
// device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, in any case, with or without an
// extension) and not end with a dot. A chip name is also not a built-in chip's; a project name
// is also not "Global" in any case, the shared folder's.
//
// Names already on disk are held to less: only what cannot be a file here is refused there, so
// that every chip and project made before the rule still loads and opens.
class NameRule {
public:
    static constexpr size_t kMaxCodePoints = 64;

    // `typed` without leading and trailing white space: the name that is checked and used.
    static std::string Trimmed(std::string_view typed);
    // Why the trimmed name cannot name a new chip, or nullopt when it can: as a sentence to be
    // translated for the window, and in English for the log and the command line.
    static std::optional<Sentence> ChipNameRefusal(std::string_view typed);
    static std::optional<std::string> ChipNameProblem(std::string_view typed);
    // The same for a new project.
    static std::optional<Sentence> ProjectNameRefusal(std::string_view typed);
    static std::optional<std::string> ProjectNameProblem(std::string_view typed);
    // Why a name field drops the character `c` typed into its `text`, or nullopt when it takes
    // it: a character no name may hold, or one past the longest name (white space excepted,
    // since it may yet be trimmed). What a whole name is refused for (a reserved name, a
    // trailing dot) is left to the refusal, which says why.
    static std::optional<Sentence> TypedCharacterRefusal(std::string_view text, char32_t c);
    // Why a name found on disk cannot be a file or folder name here: a folder separator, a NUL
    // character, "." or "..", or invalid UTF-8. The empty name (the workspace file's) passes.
    static std::optional<Sentence> StoredNameRefusal(std::string_view name);
    static std::optional<std::string> StoredNameProblem(std::string_view name);

    // The names of the built-in chips and of the interface signals, which have no chip files.
    static const std::vector<std::string>& BuiltinChipNames();
    // "global" in any mix of upper and lower case: the name of the shared folder.
    static bool IsSharedFolderName(std::string_view name);
};

}  // namespace chipsmith
