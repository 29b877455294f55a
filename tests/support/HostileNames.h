#pragma once

#include <string>
#include <vector>

namespace chipsmith {

// Names a user might give a chip or a project, with what the refusal says (a fragment of the
// reason; empty where the name is fine) for a new chip, for a new project, and for a name
// already on disk (a chip file's "name"), which is held to less. Every place a name is made
// checks this table.
struct HostileName {
    std::string name;
    std::string chipReason;
    std::string projectReason;
    std::string storedReason;
};

inline const std::vector<HostileName>& HostileNames() {
    static const std::string device = "is the name of a device on some systems";
    static const std::string dot = "ends with a dot";
    static const std::string control = "contains a control character";
    static const std::string utf8 = "is not valid UTF-8";
    static const std::string separator = "contains a folder separator";
    static const std::string builtin = "is the name of a built-in chip";
    static const std::vector<HostileName> names{
        {"CON", device, device, ""},
        {"NUL", device, device, ""},
        {"COM1", device, device, ""},
        {"LPT9.TXT", device, device, ""},
        {"AUX.CHIP", device, device, ""},
        {"PRN.", device, device, ""},
        {"A:B*?", "contains the character :", "contains the character :", ""},
        {"A.", dot, dot, ""},
        {"..", dot, dot, "names a folder, not a file"},
        {"A/B", "contains the character /", "contains the character /", separator},
        {"A\\B", "contains the character \\", "contains the character \\", separator},
        {"<B>", "contains the character <", "contains the character <", ""},
        {"A|B", "contains the character |", "contains the character |", ""},
        {"A\"B", "contains the character \"", "contains the character \"", ""},
        {"A\tB", control, control, ""},
        {"A\x7F", control, control, ""},
        {"A\xC2\x85", control, control, ""},
        {"\xFF", utf8, utf8, utf8},
        {"\xC0\xAF", utf8, utf8, utf8},
        {std::string(65, 'X'), "is longer than 64 characters", "is longer than 64 characters", ""},
        {"AND", builtin, "", ""},
        {"SIGNAL IN", builtin, "", ""},
        {"GLOBAL", "", "is the name of the shared folder", ""},
        {std::string(64, 'X'), "", "", ""},
        {"COM0", "", "", ""},
        {"CONSOLE", "", "", ""},
        {"\xC3\x9C" "BER \xE5\x9B\x9E\xE8\xB7\xAF", "", "", ""},
    };
    return names;
}

}  // namespace chipsmith
