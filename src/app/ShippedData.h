#pragma once

#include <filesystem>
#include <string>

namespace chipsmith {

// Where the window program's shipped data (the translation files) is: share/chipsmith beside the
// folder of its executable, in the install (PREFIX/bin, PREFIX/share/chipsmith) as in the build
// tree, which the build lays out the same way. Nowhere else is tried: a program that read the
// files of another tree would show another version's texts without saying so.
struct ShippedData {
    std::filesystem::path folder;
    std::string error;  // set when the folder is not there

    static ShippedData Beside(const std::filesystem::path& executableFolder);
};

}  // namespace chipsmith
