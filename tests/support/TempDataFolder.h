#pragma once

#include <filesystem>
#include <string>

namespace chipsmith {

// A private data folder for the running test, named after it, set as the persistent data path
// while it lives; the previous path and active project come back afterwards.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path root;

private:
    std::filesystem::path previousData_;
    std::string previousProject_;
};

}  // namespace chipsmith
