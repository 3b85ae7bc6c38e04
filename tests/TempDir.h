#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A fresh, empty directory under the system's temporary folder ($TMPDIR, else /tmp), removed with
// everything in it when the object goes. Each test that touches files makes its own.
class TempDir {
public:
    explicit TempDir(std::string_view label = "test") {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/escape-" + std::string(label) + "-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory from " + pattern);
        path_ = pattern;
    }

    ~TempDir() {
        // A test may have left the directory, or one inside it, read-only.
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (std::error_code other; it->is_directory(other))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, other);
        fs::remove_all(path_, ec);
    }

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the directory.
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};
