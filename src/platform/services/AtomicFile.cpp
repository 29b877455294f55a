/*
 * Replaces files so that a crash leaves the old content or the new, not a mixture. Write puts the
 * text in a temporary beside the target, syncs it, renames it over the target and syncs the
 * folder. WriteAll does this for a group: first the temporaries, then a commit record that lists
 * the renames, then the renames, then the record's deletion. Recover finishes the renames of a
 * record that is still there and afterwards deletes leftover temporaries, knowing both by the form
 * of their names.
 */
#include "platform/services/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/Log.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// Recover goes by these strings: after a change to them, records and temporaries left by an
// earlier run are missed or dropped.
constexpr std::string_view kPrefix = ".chipsmith-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kRecordSuffix = ".commit";
constexpr std::string_view kRecordHeader = "chipsmith commit record 1\n";
constexpr std::string_view kRecordEnd = "end\n";
constexpr int kNameAttempts = 100;

std::function<std::string()>& NameSource() {
    static std::function<std::string()> source;
    return source;
}

std::string RandomPart() {
    // A replacement source has to return lower-case hex digits, or HasForm will not know the names
    // made from it, and has to vary, or one taken name uses up all attempts.
    if (NameSource()) return NameSource()();
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (uint64_t{device()} << 32) ^ device() ^ static_cast<uint64_t>(::getpid());
    }()};
    static constexpr char digits[] = "0123456789abcdef";
    uint64_t value = generator();
    std::string part(16, '0');
    // Takes the lowest four bits first, so a value ending in hex 2a gives a part beginning "a2".
    for (char& c : part) {
        c = digits[value & 15];
        value >>= 4;
    }
    return part;
}

bool HasForm(std::string_view name, std::string_view suffix) {
    if (!name.starts_with(kPrefix) || !name.ends_with(suffix)) return false;
    // Prefix and suffix cannot overlap, because the suffix starts with a dot and the prefix has
    // one only at its front, so this length does not wrap. ".chipsmith-0a.tmp" leaves "0a" and
    // matches; ".chipsmith-.tmp" leaves nothing and does not.
    const std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - suffix.size());
    return !middle.empty() && std::all_of(middle.begin(), middle.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// `what` names the path as {0}, after any arguments of its own; the system's words for `error`
// (not ours to translate) follow as the last argument.
bool Fail(Sentence what, const fs::path& path, int error) {
    what.arguments.insert(what.arguments.begin(), path.string());
    what.arguments.push_back(std::strerror(error));
    Log::Error(what);
    return false;
}

Sentence CouldNotWrite() { return {"Files_Could_Not_Write", "Could not write {0}: {1}", {}}; }
Sentence CouldNotDeleteRecord() {
    return {"Files_Could_Not_Delete_Record", "Could not delete the commit record {0}: {1}", {}};
}

bool WriteWhole(int fd, std::string_view text) {
    // write may take only part of the text, so the rest is offered again; a result of 0 counts as
    // failure, which keeps the loop from spinning.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail({"Files_Could_Not_Open_Folder", "Could not open the folder {0}: {1}", {}}, folder, errno);
    // A rename changes the folder's entries, so it is durable only once the folder itself is
    // synced.
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced || Fail({"Files_Could_Not_Sync_Folder", "Could not sync the folder {0}: {1}", {}}, folder, error);
}

// The temporary beside `path` holding `text`, written and fsynced; nullopt (logged, nothing
// left behind) when it could not be made.
std::optional<fs::path> WriteTemporary(const fs::path& path, std::string_view text) {
    // The temporary shares the target's folder, since rename cannot cross file systems.
    const fs::path folder = path.parent_path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path temporary = folder / (std::string(kPrefix) + RandomPart() + std::string(kTemporarySuffix));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;  // taken, by a file or a planted link: another name
        if (fd < 0) {
            // Fail puts its path argument in front, so {0} is the temporary, {1} is the target and
            // {2} is the system's message.
            Fail({"Files_Could_Not_Create_Temporary", "Could not write {1}: cannot create {0}: {2}", {path.string()}}, temporary,
                 errno);
            return std::nullopt;
        }
        const bool written = WriteWhole(fd, text) && ::fsync(fd) == 0;
        // Saved before close, which can overwrite errno; a failing close makes the write fail too.
        const int error = errno;
        const bool closed = ::close(fd) == 0;
        if (written && closed) return temporary;
        ::unlink(temporary.c_str());
        Fail(CouldNotWrite(), path, written ? errno : error);
        return std::nullopt;
    }
    Log::Error(Sentence{"Files_No_Temporary_Name", "Could not write {0}: no free name for a temporary file in {1}",
                        {path.string(), folder.string()}});
    return std::nullopt;
}

bool Within(const fs::path& path, const fs::path& folder) {
    // Compares the text of the paths without looking at links: under "/s", "/s/a/b" gives "a/b"
    // and passes, "/s/../x" gives "../x" and fails, and "/s" itself gives "." and fails.
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != "." && path.is_absolute() == folder.is_absolute();
}

using Renames = std::vector<std::pair<fs::path, fs::path>>;  // temporary, target

std::string RecordText(const Renames& renames) {
    // Each path follows its length in bytes, so "/s/a" becomes "4:/s/a" and a newline, and a path
    // that contains a colon or a newline still reads back whole.
    std::string text(kRecordHeader);
    for (const auto& [temporary, target] : renames)
        for (const fs::path& p : {temporary, target}) text += std::to_string(p.string().size()) + ":" + p.string() + "\n";
    return text + std::string(kRecordEnd);
}

// The renames of a record, each a temporary and its target in one folder under `recordFolder`;
// nullopt when the text is not a whole record of that form.
std::optional<Renames> ParseRecord(std::string_view text, const fs::path& recordFolder) {
    if (!text.starts_with(kRecordHeader) || !text.ends_with(kRecordEnd)) return std::nullopt;
    text = text.substr(kRecordHeader.size(), text.size() - kRecordHeader.size() - kRecordEnd.size());
    std::vector<fs::path> paths;
    while (!text.empty()) {
        size_t length = 0;
        // For "4:/s/a" and a newline, digits is 1, the colon is at index 1, the path takes indexes
        // 2 to 5 and the newline is at 6; digits + 2 + length then removes these 7 bytes.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
        const size_t digits = static_cast<size_t>(end - text.data());
        if (error != std::errc() || digits == 0 || digits >= text.size() || text[digits] != ':' ||
            text.size() - digits - 1 < length + 1 || text[digits + 1 + length] != '\n')
            return std::nullopt;
        paths.emplace_back(std::string(text.substr(digits + 1, length)));
        text.remove_prefix(digits + 2 + length);
    }
    if (paths.empty() || paths.size() % 2 != 0) return std::nullopt;
    Renames renames;
    for (size_t i = 0; i < paths.size(); i += 2) {
        const fs::path& temporary = paths[i];
        const fs::path& target = paths[i + 1];
        if (!AtomicFile::IsTemporaryName(temporary.filename().string()) || temporary.parent_path() != target.parent_path() ||
            !Within(target, recordFolder) || AtomicFile::IsTemporaryName(target.filename().string()) ||
            AtomicFile::IsRecordName(target.filename().string()))
            return std::nullopt;
        renames.emplace_back(temporary, target);
    }
    return renames;
}

// Renames what the record names, then fsyncs the folders; a missing temporary was renamed
// before the crash.
bool Complete(const Renames& renames) {
    bool complete = true;
    std::set<fs::path> folders;
    for (const auto& [temporary, target] : renames) {
        struct stat info {};
        if (::lstat(temporary.c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) || ::rename(temporary.c_str(), target.c_str()) != 0) {
            // The other renames are still tried after a failure, and Fail stands before && so that
            // each failure is logged. EINVAL is used where lstat succeeded and left no error to
            // report.
            complete = Fail({"Files_Could_Not_Complete", "Could not complete the save of {0}: {1}", {}}, target,
                            S_ISREG(info.st_mode) ? errno : EINVAL) && complete;
            continue;
        }
        folders.insert(target.parent_path());
    }
    // SyncFolder stands before && so that the remaining folders are synced even after a failure.
    for (const fs::path& folder : folders) complete = SyncFolder(folder) && complete;
    return complete;
}

std::optional<std::string> ReadSmallFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || text.size() > (size_t{1} << 20)) break;  // a record names a handful of files
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Returns a finished list, so callers can delete the entries without disturbing the iteration. A
// folder that cannot be opened gives an empty list and no log line.
std::vector<fs::path> EntriesOf(const fs::path& folder, bool (*matches)(std::string_view)) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (matches(it->path().filename().string())) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

bool AtomicFile::IsTemporaryName(std::string_view fileName) { return HasForm(fileName, kTemporarySuffix); }
bool AtomicFile::IsRecordName(std::string_view fileName) { return HasForm(fileName, kRecordSuffix); }

void AtomicFile::SetNameSource(std::function<std::string()> source) { NameSource() = std::move(source); }

bool AtomicFile::Write(const fs::path& path, std::string_view text) {
    const std::optional<fs::path> temporary = WriteTemporary(path, text);
    if (!temporary) return false;
    if (::rename(temporary->c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary->c_str());
        return Fail(CouldNotWrite(), path, error);
    }
    // False from here means that the new text is already in place but may not survive a crash.
    return SyncFolder(path.parent_path());
}

bool AtomicFile::WriteAll(const std::vector<Part>& parts, const fs::path& recordFolder) {
    // These are the conditions ParseRecord sets for a target, so a record written below is
    // accepted by Recover when it is given the same recordFolder.
    for (const Part& part : parts)
        if (!Within(part.path, recordFolder) || IsTemporaryName(part.path.filename().string()) ||
            IsRecordName(part.path.filename().string())) {
            Log::Error(Sentence{"Files_Not_Under", "Could not write {0}: it is not a file under {1}",
                                {part.path.string(), recordFolder.string()}});
            return false;
        }
    // What would make a rename fail once the record is written is refused before it.
    for (const Part& part : parts) {
        struct stat info {};
        if (::lstat(part.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return Fail(CouldNotWrite(), part.path, EISDIR);
    }
    Renames renames;
    const auto discard = [&] {
        for (const auto& [temporary, target] : renames) ::unlink(temporary.c_str());
        return false;
    };
    // Each temporary is complete and synced before the record names it. Two parts with the same
    // path get a temporary each and are renamed in order, so the later text wins.
    for (const Part& part : parts) {
        const std::optional<fs::path> temporary = WriteTemporary(part.path, part.text);
        if (!temporary) return discard();
        renames.emplace_back(*temporary, part.path);
    }
    // From here the new versions are decided: a crash leaves the record for Recover.
    fs::path record;
    // Write renames over whatever file has the name, so a name in use is avoided, or another
    // record would be lost.
    for (int attempt = 0; attempt < kNameAttempts && record.empty(); ++attempt) {
        fs::path candidate = recordFolder / (std::string(kPrefix) + RandomPart() + std::string(kRecordSuffix));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) record = std::move(candidate);
    }
    if (record.empty()) {
        Log::Error(Sentence{"Files_No_Record_Name", "Could not write a commit record: no free name in {0}", {recordFolder.string()}});
        return discard();
    }
    if (!Write(record, RecordText(renames))) return discard();
    const bool complete = Complete(renames);
    if (::unlink(record.c_str()) != 0) return Fail(CouldNotDeleteRecord(), record, errno);
    // Without this sync the record could come back after a crash; Complete would then pass over
    // the temporaries already renamed.
    return SyncFolder(recordFolder) && complete;
}

bool AtomicFile::Recover(const fs::path& recordFolder, const std::vector<fs::path>& folders) {
    bool recovered = true;
    // Records come before temporaries, because the sweep below deletes the very files a record
    // still has to rename. No write may be under way in these folders, as its temporary would be
    // swept as well.
    const std::vector<fs::path> records = EntriesOf(recordFolder, &IsRecordName);
    for (const fs::path& record : records) {
        const std::optional<std::string> text = ReadSmallFile(record);
        const std::optional<Renames> renames = text ? ParseRecord(*text, recordFolder) : std::nullopt;
        if (!renames) {
            Log::Warning("Dropped the commit record " + record.string() + ": it is not a whole record");
        } else {
            Log::Warning("Completed an interrupted save: " + std::to_string(renames->size()) + " file(s) from " +
                         record.string());
            recovered = Complete(*renames) && recovered;
        }
        if (::unlink(record.c_str()) != 0) recovered = Fail(CouldNotDeleteRecord(), record, errno);
    }
    // Only the folders given are searched, not those inside them, so each folder that Write or
    // WriteAll may use has to be listed.
    for (const fs::path& folder : folders)
        for (const fs::path& temporary : EntriesOf(folder, &IsTemporaryName))
            if (::unlink(temporary.c_str()) != 0)
                recovered =
                    Fail({"Files_Could_Not_Delete_Temporary", "Could not delete the temporary {0}: {1}", {}}, temporary, errno);
    if (!records.empty()) recovered = SyncFolder(recordFolder) && recovered;
    return recovered;
}

}  // namespace chipsmith
