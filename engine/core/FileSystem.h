#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File and directory operations for the game's own files (saves, preferences, logs). Nothing
// throws: a failure returns false or nullopt and logs a warning that names the path. The text
// functions can instead hand the reason to the caller (through `error`) and log nothing, for callers
// that report failures their own way.
class FileSystem {
public:
    // While one lives, the game's files stay as they are: every write, rename and removal through
    // this class (and the preference and save stores' own renames and removals) is refused and
    // reported as failed. It stands for the moment a phone kills the app: what the teardown would
    // still write is lost.
    class WritesSuspended {
    public:
        WritesSuspended() { ++suspendDepth_; }
        ~WritesSuspended() { --suspendDepth_; }
        WritesSuspended(const WritesSuspended&) = delete;
        WritesSuspended& operator=(const WritesSuspended&) = delete;
    };
    static bool writesSuspended() { return suspendDepth_ > 0; }

    // A file (anything but a directory) exists at `path`.
    static bool Exists(const std::string& path);
    static bool DirExists(const std::string& path);

    // The whole content of a file; nullopt when it is missing or cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error);

    // How far a write goes before it returns. Both are atomic: the text goes to a temporary file
    // beside the target and is renamed over it, so a crash of the program at any moment leaves the
    // old file or the new one, never a torn one.
    enum class Durability {
        // Flushed to the disk (file and directory) before the rename returns: a power cut keeps it.
        Flushed,
        // Left to the system's write-back: a power cut may lose the last seconds of writes, and
        // journalling file systems (ext4, f2fs) still keep the old file or the new one. For files
        // written many times a minute from the frame loop, where a flush would stall frames.
        Cached,
    };

    // Replaces the file atomically (see Durability). The directory must exist; none is created. The
    // temporary file is named in the form IsTempFileName gives, so it fits wherever the target fits.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error,
                             Durability durability = Durability::Flushed);

    // Adds `text` to the end of the file, creating it when missing, in one write (O_APPEND): for
    // logs of events, where a crash may cut the last line short but never loses the earlier ones.
    // The directory must exist.
    static bool AppendText(const std::string& path, std::string_view text, std::string* error = nullptr);

    // Removes a file. False when there was none (without a warning) or it could not be removed.
    static bool Remove(const std::string& path);
    // Creates a directory and any missing parents. True when the directory exists afterwards.
    static bool CreateDir(const std::string& path);
    // Makes a new, empty directory "<label>-XXXXXX" under the system's temporary folder ($TMPDIR,
    // else /tmp) and returns its path; "" (with a warning) when it cannot.
    static std::string MakeTempDir(std::string_view label);
    // Removes a directory with everything in it. False when there was none (without a warning) or
    // it could not be removed.
    static bool RemoveDirRecursive(const std::string& path);

    // `a` and `b` joined by one '/'; `b` alone when it is absolute, the other one when either is empty.
    static std::string Combine(std::string_view a, std::string_view b);
    // The paths (Combine(dir, name)) of the files directly in `dir`, sorted by name; directories
    // are left out. Empty when the directory is missing (with a warning) or empty.
    static std::vector<std::string> ListFiles(const std::string& dir);
    // The paths of the files below `dir`, at any depth, whose names end in `suffix`, sorted. Empty
    // when there is none or the directory cannot be read (with a warning).
    static std::vector<std::string> FindFiles(const std::string& dir, std::string_view suffix);
    // True for the names temporary files may take (".tmp-" and anything after it). Files a caller
    // names so would be taken for a killed writer's leftovers: the save store refuses such names.
    static bool IsTempFileName(std::string_view name);
    // Removes the temporary files that writers killed mid-write left in `dir` (those of this
    // process and of running ones stay). With `formerTarget`, the name of a file in `dir` whose
    // neighbours no caller names so, also those in the form earlier versions gave its temporary
    // files ("<formerTarget>.tmp-<pid>-<serial>"). Returns how many went.
    static int RemoveStaleTempFiles(const std::string& dir, std::string_view formerTarget = {});

private:
    static inline int suspendDepth_ = 0;
};

}  // namespace engine
