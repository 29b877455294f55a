/*
 * Wraps std::filesystem and streams so that file errors become a logged sentence and a plain
 * false, nullopt or shorter list. Reading is capped in size, writing is handed to AtomicFile, and
 * both listings share one helper that filters by kind and by glob pattern. The application's two
 * folders are kept in one static that the setters fill, and they are empty paths until then.
 */
#include "platform/services/FileSystem.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <system_error>

#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {
// `what` names the path as {0}; the system's own words for the error (not ours to translate)
// go in as {1}.
void LogFailure(Sentence what, const fs::path& path, const std::error_code& ec) {
    // Replaces whatever arguments the sentence came with, which is why callers leave them empty.
    what.arguments = {path.string(), ec.message()};
    Log::Error(what);
}

Sentence CouldNotList() { return {"Files_Could_Not_List", "Could not list {0}: {1}", {}}; }
Sentence CouldNotRead() { return {"Files_Could_Not_Read", "Could not read {0}: {1}", {}}; }
Sentence CouldNotDelete() { return {"Files_Could_Not_Delete", "Could not delete {0}: {1}", {}}; }

std::vector<fs::path> List(const fs::path& folder, bool directories, const std::string& pattern) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        LogFailure(CouldNotList(), folder, ec);
        return out;
    }
    // A failed increment sets ec and makes the iterator equal to end, so the loop stops; the
    // entries found so far are still sorted and returned after the error is logged.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code typeEc;
        // Both tests follow symlinks, so a link to a folder counts as a folder. An entry whose
        // type cannot be read is neither kind and is skipped without a log line.
        const bool isDir = it->is_directory(typeEc);
        const bool isFile = it->is_regular_file(typeEc);
        if (directories ? isDir : isFile) {
            if (FileSystem::MatchesPattern(it->path().filename().string(), pattern)) out.push_back(it->path());
        }
    }
    if (ec) LogFailure(CouldNotList(), folder, ec);
    // Directory order is unspecified. Names compare character by character, not as numbers, so
    // "10.txt" comes before "2.txt".
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return out;
}

struct Paths {
    fs::path persistent;
    fs::path data;
};
Paths& AppFolders() {
    static Paths paths;
    return paths;
}
}  // namespace

std::optional<std::string> FileSystem::ReadAllText(const fs::path& path, uintmax_t maxSize) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // A path that exists but is not a regular file, such as a folder, can leave ec clear, so
        // an error is supplied to have words for the log.
        LogFailure(CouldNotRead(), path, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        LogFailure(CouldNotRead(), path, ec);
        return std::nullopt;
    }
    // Refused before the text is allocated; the read stops at the limit too, should the file grow.
    const auto tooLarge = [&] {
        // The shift gives whole megabytes, rounded down: the default limit of 67108864 bytes shows
        // as 64.
        Log::Error(Sentence{"Files_Too_Large", "Could not read {0}: the file is larger than {1} MB",
                            {path.string(), std::to_string(maxSize >> 20)}});
        return std::nullopt;
    };
    if (size > maxSize) return tooLarge();
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        Log::Error(Sentence{"Files_Could_Not_Open", "Could not read {0}", {path.string()}});
        return std::nullopt;
    }
    try {
        std::string text;
        text.reserve(static_cast<size_t>(size));
        char buffer[1 << 16];
        // The last, short read sets the stream's fail state but still delivers bytes, hence the
        // gcount test. A file of 100000 bytes gives 65536, then 34464 from a failed read, then 0,
        // which ends the loop.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            // Checked before appending, so the text never exceeds maxSize; a file of exactly
            // maxSize bytes is accepted.
            if (text.size() + static_cast<uintmax_t>(in.gcount()) > maxSize) return tooLarge();
            text.append(buffer, static_cast<size_t>(in.gcount()));
        }
        // Reaching the end sets only eof and fail; bad means a real read error, and the partial
        // text is then dropped.
        if (in.bad()) {
            Log::Error(Sentence{"Files_Could_Not_Open", "Could not read {0}", {path.string()}});
            return std::nullopt;
        }
        return text;
    } catch (const std::bad_alloc&) {
        Log::Error(Sentence{"Files_No_Memory", "Could not read {0}: it does not fit in memory", {path.string()}});
        return std::nullopt;
    }
}

bool FileSystem::WriteAllText(const fs::path& path, std::string_view text) { return AtomicFile::Write(path, text); }

// An error while checking counts as absent and is not logged. Symlinks are followed, so a link
// whose target is missing does not exist here.
bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that is already there is success, since create_directories reports no error for it;
    // this check makes sure the path really ended up as a folder.
    if (!ec && !fs::is_directory(path, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        LogFailure({"Files_Could_Not_Create_Folder", "Could not create folder {0}: {1}", {}}, path, ec);
        return false;
    }
    return true;
}

bool FileSystem::DeleteFile(const fs::path& path) {
    std::error_code ec;
    // Looks at the link itself, not its target, so a dangling symlink can be deleted and a link to
    // a folder is not taken for a folder. Real folders are refused here because fs::remove would
    // delete an empty one.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    else if (fs::is_directory(status)) ec = std::make_error_code(std::errc::is_a_directory);
    else fs::remove(path, ec);
    if (ec) {
        LogFailure(CouldNotDelete(), path, ec);
        return false;
    }
    return true;
}

bool FileSystem::DeleteRecursive(const fs::path& path) {
    std::error_code ec;
    // remove_all treats a missing path as success, so absence has to be caught beforehand. A
    // symlink is removed without touching its target.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        LogFailure(CouldNotDelete(), path, std::make_error_code(std::errc::no_such_file_or_directory));
        return false;
    }
    fs::remove_all(path, ec);
    // A failure partway does not restore what was already deleted.
    if (ec) {
        LogFailure(CouldNotDelete(), path, ec);
        return false;
    }
    return true;
}

std::vector<fs::path> FileSystem::ListFiles(const fs::path& folder, const std::string& pattern) {
    return List(folder, false, pattern);
}

std::vector<fs::path> FileSystem::ListDirectories(const fs::path& folder) { return List(folder, true, "*"); }

// '*' matches any run of characters, '?' one character. Greedy with one backtrack point, the
// last '*' seen, which is enough for glob patterns and never recurses.
bool FileSystem::MatchesPattern(const std::string& name, const std::string& pattern) {
    // n and p walk the name and the pattern; starP and starN remember the last star and where the
    // text after it is being tried. For "a.b.txt" against "*.txt", the try at the first dot fails
    // on 'b', so starN moves on until the second dot, from where the rest matches.
    size_t n = 0, p = 0;
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '?') {
            // Steps over a whole UTF-8 sequence, so one '?' covers a character of several bytes.
            n += utf8::SequenceLength(name, n);
            ++p;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // Mismatch: let the star take one more character and retry the pattern just after it.
            p = starP + 1;
            starN += utf8::SequenceLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern text left over means no match: "a" against "a?" ends with p at 1 of 2.
    return p == pattern.size();
}

const fs::path& AppPaths::PersistentDataPath() { return AppFolders().persistent; }
const fs::path& AppPaths::DataPath() { return AppFolders().data; }
void AppPaths::SetPersistentDataPath(fs::path path) { AppFolders().persistent = std::move(path); }
void AppPaths::SetDataPath(fs::path path) { AppFolders().data = std::move(path); }

}  // namespace chipsmith
