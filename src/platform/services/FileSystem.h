#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace chipsmith {

// Whole-file text I/O and folder operations. Failures return false / nullopt and never throw.
class FileSystem {
public:
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    static bool WriteAllText(const std::filesystem::path& path, const std::string& text);
    static bool Exists(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& path);
    static bool DeleteFile(const std::filesystem::path& path);
    static bool DeleteRecursive(const std::filesystem::path& path);
    // Files in `folder` (not below it) whose names match `pattern` ("*.txt", "*"), sorted by name.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        const std::string& pattern = "*");
    static std::vector<std::filesystem::path> ListDirectories(const std::filesystem::path& folder);
    static bool MatchesPattern(const std::string& name, const std::string& pattern);
};

// The application's folders: the private data folder (user data) and the shipped data folder.
class AppPaths {
public:
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& DataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetDataPath(std::filesystem::path path);
};

}  // namespace chipsmith
