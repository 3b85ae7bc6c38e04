/*
 * Reads and writes files with POSIX calls and handles folders mostly with std::filesystem.
 * WriteAllText fills a temporary file beside the target and renames it over the target, so a
 * reader finds either the old text or the new one, not a mixture. The operations that change the
 * disk first check writesSuspended and refuse while it holds. Temporary files carry their writer's
 * process id, which lets RemoveStaleTempFiles clear away those whose writer has ended.
 */
#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Hands the failure to the caller when it asked for the reason, else logs it.
void Fail(std::string* error, const std::string& what, const std::string& path, const std::string& reason) {
    if (error) {
        *error = reason;
        return;
    }
    Log::Warning(what + " \"" + path + "\": " + reason);
}

// Must be called before anything else that may change errno, cleanup such as close included.
std::string ErrnoText() { return std::strerror(errno); }

// Temporary files are ".tmp-<pid>-<serial>" in the target's directory: the same short length
// whatever the target's name (so a target of the longest name the file system takes can still be
// written), unique among the writes of this process and of others, and in a form of their own that
// callers keep their file names out of (IsTempFileName).
constexpr std::string_view kTempPrefix = ".tmp-";
// What a refused write reports while writes are suspended.
const std::string kSuspendedReason = "the game was killed, nothing more is written";

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id in a temporary file's name, or 0 when the name is not one of ours. With
// `formerTarget`, the form earlier versions gave that target's temporary files counts too.
pid_t WriterOf(std::string_view name, std::string_view formerTarget = {}) {
    // With the former target "save.json", the name "save.json.tmp-412-3" is cut down to
    // ".tmp-412-3" and then read like a current one.
    if (!formerTarget.empty() && name.starts_with(formerTarget) &&
        name.substr(formerTarget.size()).starts_with(kTempPrefix))
        name.remove_prefix(formerTarget.size());
    if (!name.starts_with(kTempPrefix)) return 0;
    name.remove_prefix(kTempPrefix.size());
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::string_view pid = name.substr(0, dash);
    // ".tmp-412-3" yields 412, while ".tmp-412-" and ".tmp-x-3" yield 0. At most nine digits are
    // taken, so the number fits a 32-bit pid_t and stol cannot throw.
    if (!AllDigits(pid) || !AllDigits(name.substr(dash + 1)) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // The counter is atomic, so threads that write at the same time get different names.
    const std::string name = std::string(kTempPrefix) + std::to_string(getpid()) + "-" + std::to_string(counter++);
    // The file must lie in the target's own directory because rename does not work across file
    // systems.
    return FileSystem::Combine(fs::path(path).parent_path().string(), name);
}

bool WriteFully(int fd, std::string_view text) {
    // write may take fewer bytes than it was offered, so the loop drops what was taken and offers
    // the rest; a call interrupted by a signal is simply repeated.
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. A failure here loses nothing that the caller could act on.
void SyncParentDir(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent, which stands for the working directory.
    const int fd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Links are followed, so a link to a file counts and one whose target is gone does not.
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool FileSystem::DirExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) { return ReadAllText(path, nullptr); }

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot read", path, ErrnoText());
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // Reads until end of file instead of asking for the size first, so a file that grows
        // meanwhile is still read to its end. After an error the part already read is dropped.
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot read", path, ErrnoText());
            close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllText(path, text, nullptr);
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text, std::string* error,
                              Durability durability) {
    if (writesSuspended()) {
        Fail(error, "cannot write", path, kSuspendedReason);
        return false;
    }
    const bool flush = durability == Durability::Flushed;
    const std::string temp = TempPathFor(path);
    // O_EXCL makes the call fail if the name is already taken, so a file that belongs to another
    // write is not overwritten.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(error, "cannot write", path, ErrnoText());
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on an incomplete file.
    const bool written = WriteFully(fd, text) && (!flush || fsync(fd) == 0);
    std::string reason = written ? "" : ErrnoText();
    // close can be the first call to report a failed write. An earlier reason is kept, since it is
    // closer to the cause.
    if (close(fd) != 0 && written) reason = ErrnoText();
    // Skipped after any failure, so the target keeps its old content and only the temporary file
    // is removed.
    if (reason.empty() && std::rename(temp.c_str(), path.c_str()) != 0) reason = ErrnoText();
    if (!reason.empty()) {
        unlink(temp.c_str());
        Fail(error, "cannot write", path, reason);
        return false;
    }
    if (flush) SyncParentDir(path);
    return true;
}

bool FileSystem::AppendText(const std::string& path, std::string_view text, std::string* error) {
    if (writesSuspended()) {
        Fail(error, "cannot write", path, kSuspendedReason);
        return false;
    }
    // Unlike WriteAllText this writes into the file itself, so a failure halfway can leave part of
    // the text there. O_APPEND puts each write at the current end of the file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(error, "cannot write", path, ErrnoText());
        return false;
    }
    const bool written = WriteFully(fd, text);
    std::string reason = written ? "" : ErrnoText();
    if (close(fd) != 0 && written) reason = ErrnoText();
    if (!reason.empty()) {
        Fail(error, "cannot write", path, reason);
        return false;
    }
    return true;
}

bool FileSystem::Remove(const std::string& path) {
    if (writesSuspended()) return false;
    std::error_code ec;
    // Looks at a link itself, not at its target, so a link to a directory can be removed. A path
    // that does not exist returns false without a warning.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        Log::Warning("cannot remove \"" + path + "\": it is a directory");
        return false;
    }
    if (!fs::remove(path, ec) || ec) {
        Log::Warning("cannot remove \"" + path + "\": " + ec.message());
        return false;
    }
    return true;
}

bool FileSystem::CreateDir(const std::string& path) {
    // While writes are suspended, a folder that is already there still counts as success.
    if (writesSuspended()) return DirExists(path);
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statusError;
    // The result depends on whether the directory is there afterwards, not on `ec`, so one that
    // already existed, or that another process made meanwhile, is fine.
    if (fs::is_directory(path, statusError)) return true;
    Log::Warning("cannot create the directory \"" + path +
                 "\": " + (ec ? ec.message() : std::string("a file of that name exists")));
    return false;
}

std::string FileSystem::MakeTempDir(std::string_view label) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = Combine(base && *base ? base : "/tmp", std::string(label) + "-XXXXXX");
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    if (writesSuspended() || !mkdtemp(pattern.data())) {
        Log::Warning("cannot make a temporary folder \"" + pattern +
                     "\": " + (writesSuspended() ? kSuspendedReason : ErrnoText()));
        return {};
    }
    return pattern;
}

bool FileSystem::RemoveDirRecursive(const std::string& path) {
    if (writesSuspended()) return false;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return false;
    if (!fs::is_directory(status)) {
        Log::Warning("cannot remove the directory \"" + path + "\": it is not a directory");
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        Log::Warning("cannot remove the directory \"" + path + "\": " + ec.message());
        return false;
    }
    return true;
}

std::string FileSystem::Combine(std::string_view a, std::string_view b) {
    if (b.empty()) return std::string(a);
    // An absolute second part replaces the first: "/data" and "/tmp/x" give "/tmp/x". "a" and "a/"
    // joined with "b" both give "a/b".
    if (a.empty() || b.front() == '/') return std::string(b);
    std::string joined(a);
    if (joined.back() != '/') joined += '/';
    joined += b;
    return joined;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) names.push_back(it->path().filename().string());
    }
    // A listing that breaks off is given up whole, so callers do not take part of a folder for all
    // of it; an empty result can therefore mean failure as well as no files.
    if (ec) {
        Log::Warning("cannot list \"" + dir + "\": " + ec.message());
        return {};
    }
    // Directory iteration has no fixed order; sorting makes the result the same for the same
    // files.
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(Combine(dir, name));
    return paths;
}

}  // namespace engine

namespace engine {

std::vector<std::string> FileSystem::FindFiles(const std::string& dir, std::string_view suffix) {
    std::vector<std::string> paths;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        // The length test must come first, since the subtraction would wrap for a name shorter
        // than the suffix. An empty suffix matches every regular file.
        if (it->is_regular_file(typeError) && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            paths.push_back(it->path().string());
    }
    if (ec) {
        Log::Warning("cannot list \"" + dir + "\": " + ec.message());
        return {};
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Looks at the prefix alone, so it also covers names that WriterOf would not accept.
bool FileSystem::IsTempFileName(std::string_view name) { return name.starts_with(kTempPrefix); }

int FileSystem::RemoveStaleTempFiles(const std::string& dir, std::string_view formerTarget) {
    int removed = 0;
    if (writesSuspended()) return removed;
    for (const std::string& file : ListFiles(dir)) {
        const pid_t writer = WriterOf(fs::path(file).filename().string(), formerTarget);
        // Zero marks a foreign file and must not reach kill, where it would mean the whole process
        // group. Files of this process are kept because another thread may be writing them.
        if (writer <= 0 || writer == getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves
        // that it is gone; EPERM, for example, means it runs under another user.
        if (kill(writer, 0) == 0 || errno != ESRCH) continue;  // the writer may still be writing
        std::error_code ec;
        if (fs::remove(file, ec)) ++removed;
    }
    return removed;
}

}  // namespace engine
