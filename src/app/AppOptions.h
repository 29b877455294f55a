#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace chipsmith {

// The command line of the chipsmith window: --data DIR (the private data folder), --scene N
// (the scene to open), --project NAME (a project opened straight into the workspace),
// --frame-stats FILE (each frame's timing), each also as --name=value, and --help and --version. Parsing needs no display, so a usage error or
// an answer comes before any window.
struct AppOptions {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<int> scene;
    // The project's name as the main menu would keep it (trimmed); only names the menu accepts.
    std::optional<std::string> project;
    std::optional<std::filesystem::path> frameStats;  // a line per frame: start and duration
    bool help = false;
    bool version = false;
    std::string error;  // set when the command line is not understood

    // `args` without the program's name.
    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string Usage(const std::string& program);

    // The scene to open first: the workspace for --project, else --scene, else the main menu.
    int FirstScene() const;
};

}  // namespace chipsmith
