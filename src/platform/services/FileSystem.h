#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chipsmith {

// Whole-file text I/O and folder operations. Failures return false / nullopt and never throw.
class FileSystem {
public:
    // Files beyond this size are refused unread: every file the application reads is small.
    static constexpr uintmax_t kMaxReadSize = uintmax_t{64} << 20;
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path, uintmax_t maxSize = kMaxReadSize);
    // Through AtomicFile::Write: a crash never leaves half a file, and a symlink planted at the
    // temporary's name is never followed.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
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
