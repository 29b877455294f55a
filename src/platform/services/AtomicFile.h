#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chipsmith {

// The one way the application writes a file: whatever moment the process is killed at, each
// file is either its old version or its new one, never a part, and a save of several files is
// either all old or, after Recover, all new.
//
// A file's text goes to a fresh temporary in the same folder, created exclusively (a file or a
// symlink already at that name is never opened, so a planted symlink is never followed), with
// the permissions of a new user file (0666 less the umask); it is fsynced and renamed over the
// file, and the folder is fsynced. Temporary names are ".chipsmith-<16 hex digits>.tmp": unique,
// hidden, and never ending in ".txt", so no listing of chip files sees them.
//
// Several files as one (WriteAll): every temporary is written and fsynced, then a commit record
// naming the renames is written in the same way into the record folder; then the renames, the
// folders fsynced, and the record deleted. A record left by a crash is rolled forward by Recover,
// which then deletes the temporaries no record names. Callers that share folders with other
// processes serialise WriteAll and Recover between them (a FileLock).
class AtomicFile {
public:
    struct Part {
        std::filesystem::path path;
        std::string_view text;
    };

    static bool Write(const std::filesystem::path& path, std::string_view text);
    // Refuses (writes nothing) when the parts are not in folders under `recordFolder`.
    static bool WriteAll(const std::vector<Part>& parts, const std::filesystem::path& recordFolder);
    // Completes the saves whose records are in `recordFolder` (only renames within it), then
    // deletes the temporaries left in `folders`. False when something could not be completed
    // or deleted (logged); a record that cannot be completed is dropped, so that it never
    // replaces a newer file later.
    static bool Recover(const std::filesystem::path& recordFolder, const std::vector<std::filesystem::path>& folders);

    static bool IsTemporaryName(std::string_view fileName);
    static bool IsRecordName(std::string_view fileName);

    // Where the random part of temporary names comes from; tests set a predictable source (and
    // an empty function restores the random one).
    static void SetNameSource(std::function<std::string()> source);
};

}  // namespace chipsmith
