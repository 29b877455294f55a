/*
 * Turns the argument list into options in one pass from left to right. A value may follow "=" or
 * be the next argument, and both spellings are reduced to a name and a value before the name is
 * checked. The first problem fills the error text and ends the pass, leaving the settings read
 * before it in place. A repeated option keeps its last value.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace chipsmith {

namespace {

bool ParseScene(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be the number: "1x" stops before the end, and "-1" fails the range
    // check.
    return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size() && options.error.empty(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value is copied before the name is cut. Only the first "=" splits, so
            // "--data=a=b" gives "a=b".
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name != "--data" && name != "--scene") {
            options.error = "Unknown argument: " + args[i];
            break;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                options.error = name + " needs a value";
                break;
            }
            value = args[++i];
        }
        if (name == "--data") {
            if (value->empty())
                options.error = "--data needs a folder";
            else
                options.dataFolder = std::filesystem::path(*value);
        } else {
            int scene = 0;
            if (ParseScene(*value, scene))
                options.scene = scene;
            else
                options.error = "--scene needs a scene number, not \"" + *value + "\"";
        }
    }
    return options;
}

std::string AppOptions::Usage(const std::string& program) {
    return "Usage: " + program +
           " [--data DIR] [--scene N]\n"
           "  --data DIR   keep projects and chips in DIR instead of the application's data folder\n"
           "  --scene N    open scene N (0: the main menu, 1: the workspace)\n";
}

}  // namespace chipsmith
