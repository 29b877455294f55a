#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace chipsmith {

// The command line of the executables: --data DIR (the private data folder) and --scene N
// (the scene to open), each also as --name=value, and --help.
struct AppOptions {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<int> scene;
    bool help = false;
    std::string error;  // set when the command line is not understood

    // `args` without the program's name.
    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string Usage(const std::string& program);
};

}  // namespace chipsmith
