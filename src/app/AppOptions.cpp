/*
 * Turns the window program's arguments into an AppOptions value in one pass from left to right,
 * and picks the first scene from the result. Parsing stops at the first problem, which is left as
 * text in `error`; the other fields then hold whatever was read before it, so a caller has to look
 * at `error` first. The check of --project against --scene 0 waits until the loop is over, because
 * the two may come in either order.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <utility>

#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "persistence/NameRule.h"

namespace chipsmith {

namespace {

// `out` can be written even when the answer is false: "7" leaves 7 in it and "1x" leaves 1. The
// caller therefore copies it only on success.
bool ParseScene(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && (out == kMainMenuSceneIndex || out == kWorkspaceSceneIndex);
}

}  // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size() && options.error.empty(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first '=' splits, so "--data=a=b" gives the value "a=b". An argument that does
        // not start with "--" stays whole.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h" || name == "--version") {
            if (value) {
                options.error = name + " takes no value";
                break;
            }
            if (name == "--version")
                options.version = true;
            else
                options.help = true;
            continue;
        }
        // Names are checked before a value is looked for, so an unknown last argument is reported
        // as unknown and not as lacking a value.
        if (name != "--data" && name != "--scene" && name != "--project" && name != "--frame-stats") {
            options.error = "Unknown argument: " + args[i];
            break;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                options.error = name + " needs a value";
                break;
            }
            // The next argument is the value whatever it looks like, and ++i keeps the loop from
            // reading it again as an option.
            value = args[++i];
        }
        if (name == "--data") {
            if (value->empty())
                options.error = "--data needs a folder";
            else
                options.dataFolder = std::filesystem::path(*value);
        } else if (name == "--frame-stats") {
            if (value->empty())
                options.error = "--frame-stats needs a file";
            else
                options.frameStats = std::filesystem::path(*value);
        } else if (name == "--scene") {
            int scene = 0;
            if (ParseScene(*value, scene))
                options.scene = scene;
            else
                options.error = "--scene needs 0 (the main menu) or 1 (the workspace), not \"" + *value + "\"";
        } else {
            // The trimmed name is both the one checked and the one stored.
            const std::string name = NameRule::Trimmed(*value);
            if (const std::optional<std::string> problem = NameRule::ProjectNameProblem(name))
                options.error = "--project: " + *problem;
            else
                options.project = name;
        }
    }
    if (options.error.empty() && options.project && options.scene == kMainMenuSceneIndex)
        options.error = "--project opens the workspace, so it cannot go with --scene 0";
    return options;
}

std::string AppOptions::Usage(const std::string& program) {
    return "Usage: " + program +
           " [--data DIR] [--scene N] [--project NAME] [--frame-stats FILE]\n"
           "       " + program + " --help | --version\n"
           "  --data DIR       keep projects and chips in DIR instead of the application's data folder\n"
           "  --scene N        open scene N (0: the main menu, the default; 1: the workspace)\n"
           "  --project NAME   open project NAME in the workspace, creating it when it is new\n"
           "  --frame-stats FILE  write a line per frame to FILE: its start in ms since launch and\n"
           "                   its duration in ms\n"
           "  --help           print this help\n"
           "  --version        print the version\n";
}

// `scene` need not be looked at when a project is set, since Parse has refused the pair with scene
// 0.
int AppOptions::FirstScene() const {
    if (project) return kWorkspaceSceneIndex;
    return scene.value_or(kMainMenuSceneIndex);
}

}  // namespace chipsmith
