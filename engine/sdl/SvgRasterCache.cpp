/*
 * Turns SVG pictures into PNG files by running an outside converter, and keeps them under names
 * made of the path's hash, the size and the content's hash, so an edited picture misses and is
 * drawn anew. RasterFor and Prepare read the picture and pass it to RasterOf, which looks for the
 * file, converts into a temporary, renames it and then drops older rasters of the same picture and
 * size. A failed raster is an empty path, and callers must be ready to draw without one. The
 * calling thread waits while the converter runs.
 */
#include "engine/sdl/SvgRasterCache.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/content/SvgSize.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlContentFiles.h"

extern char** environ;

namespace engine {

namespace {

// A raster is drawn into "<raster>.tmp<process id>", then renamed.
constexpr const char* kTemporaryMark = ".tmp";

std::string Hex(uint64_t value) {
    // Sixteen digits and the ending zero. The padding gives all hashes the same length in file
    // names.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The picture's path as its key: the same picture named two ways (a content folder given as
// "content/" or "./content", or absolute) keeps one raster.
std::string KeyPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// Whether `name` is the temporary raster of a run that ended before it could rename it (a crash):
// nobody will finish it. A running run's temporary is its own business.
bool LeftByEndedRun(const std::string& name) {
    // The last mark counts: "a.png.tmp1234" gives the digits "1234".
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) return false;
    const std::string digits = name.substr(mark + std::strlen(kTemporaryMark));
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it does not;
    // another error, such as a process of another user, leaves the file alone. Zero is ruled out
    // because kill would take it as the caller's own process group.
    return pid > 0 && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

SvgRasterCache::SvgRasterCache(std::string folder, std::string converter)
    : folder_(std::move(folder)), converter_(std::move(converter)) {}

// The 64-bit FNV-1a hash: xor with the byte, then multiply. Its values are part of the stored
// names, so a change here makes existing rasters miss, and DropStale would not find them under the
// new prefixes.
uint64_t SvgRasterCache::Hash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

std::string SvgRasterCache::RasterFor(const std::string& svgPath, int width, int height) {
    if (width < 1 || height < 1) return {};
    // The picture is read even when its raster is already stored, because the content's hash is
    // needed to find it.
    const std::optional<std::string> content = SdlContentFiles::ReadAllText(svgPath, nullptr);
    if (!content) {
        Report(svgPath, "the picture cannot be read");
        return {};
    }
    return RasterOf(svgPath, *content, width, height);
}

std::string SvgRasterCache::RasterOf(const std::string& svgPath, const std::string& content, int width, int height) {
    // The prefix names one picture at one size in all its versions; the content's hash after it
    // tells the versions apart. DropStale relies on this split.
    const std::string prefix =
        Hex(Hash(KeyPath(svgPath))) + "-" + std::to_string(width) + "x" + std::to_string(height) + "-";
    const std::string raster = folder_ + "/" + prefix + Hex(Hash(content)) + ".png";
    if (FileSystem::Exists(raster)) return raster;

    std::error_code error;
    // The error is not looked at here: a folder that cannot be made shows when the copy or the
    // raster is written.
    std::filesystem::create_directories(folder_, error);
    // A picture inside a package is no file the converter can open: it gets a copy.
    std::string input = svgPath;
    const bool copied = !FileSystem::Exists(svgPath);
    if (copied) {
        input = raster + ".svg";
        if (!FileSystem::WriteAllText(input, content)) {
            Report(svgPath, "the cache folder \"" + folder_ + "\" cannot be written");
            return {};
        }
    }
    // The process id keeps two running games from drawing into the same temporary. The rename
    // stays inside one folder and puts the file in place in one step, so the Exists check above
    // never finds a half-drawn raster.
    const std::string temporary = raster + kTemporaryMark + std::to_string(getpid());
    std::string why;
    const bool drawn =
        Convert(input, width, height, temporary, why) && std::rename(temporary.c_str(), raster.c_str()) == 0;
    if (copied) std::remove(input.c_str());
    if (!drawn) {
        std::remove(temporary.c_str());
        // Convert fills in the reason when it fails, so an empty one means that the rename failed.
        Report(svgPath, why.empty() ? "the raster cannot be stored in \"" + folder_ + "\"" : why);
        return {};
    }
    ++rasterisations_;
    // Older versions go only after the new raster is in place.
    DropStale(prefix, raster);
    return raster;
}

bool SvgRasterCache::Convert(const std::string& input, int width, int height, const std::string& output,
                             std::string& why) const {
    // Values are joined to their options and the input comes after "--": a path that starts with a
    // dash stays a path.
    std::vector<std::string> args = {converter_,
                                     "--width=" + std::to_string(width),
                                     "--height=" + std::to_string(height),
                                     "--output=" + output,
                                     "--",
                                     input};
    // The pointers lead into the strings of args, which must stay unchanged until the converter
    // has been started. The list ends with a null, as the system expects.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // Looks the converter up in PATH, and returns the error number instead of setting errno.
    const int started = posix_spawnp(&child, converter_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (started != 0) {
        why = "cannot run " + converter_ + " (" + std::strerror(started) + "; it comes with librsvg2-bin)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) break;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // Some systems report a program that cannot be started only through the child's exit code 127,
    // so it gets the same advice as a failed start.
    why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "cannot run " + converter_ + " (it comes with librsvg2-bin)"
                                                          : converter_ + " failed on it";
    return false;
}

// Draws each picture under contentRoot at its own size and at twice that, the rasters
// SdlTextureCache asks for at scales 1 and 2. Returns how many pictures have both, whether drawn
// now or stored before. An error while walking the folders ends the search, and the pictures found
// so far are still handled.
int SvgRasterCache::Prepare(const std::string& contentRoot) {
    std::vector<std::string> pictures;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && SvgSize::IsSvgPath(it->path().string())) pictures.push_back(it->path().string());
    // Folders are listed in no fixed order; sorting makes the work and its warnings follow the
    // same order on each run.
    std::sort(pictures.begin(), pictures.end());
    int ready = 0;
    for (const std::string& picture : pictures) {
        const std::optional<std::string> content = SdlContentFiles::ReadAllText(picture, nullptr);
        // This reason stands when there is no content, since SvgSize::Read does not run then.
        std::string why = "the picture cannot be read";
        const std::optional<Vector2> size = content ? SvgSize::Read(*content, &why) : std::nullopt;
        if (!size) {
            Report(picture, why);
            continue;
        }
        const int width = static_cast<int>(std::lround(size->x)), height = static_cast<int>(std::lround(size->y));
        if (width < 1 || height < 1) {
            Report(picture, "its size rounds to no pixels");
            continue;
        }
        // The double size comes from the rounded one: 24.5 becomes 25 and then 50, not 49. If the
        // first raster fails, the second is not tried.
        const bool both = !RasterOf(picture, *content, width, height).empty() &&
                          !RasterOf(picture, *content, 2 * width, 2 * height).empty();
        ready += both;
    }
    return ready;
}

void SvgRasterCache::DropStale(const std::string& prefix, const std::string& keep) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().string() == keep || !name.starts_with(prefix)) continue;
        // Finished rasters of older content go at once, temporaries only when their process has
        // ended. Rasters of other sizes have another prefix and stay.
        if (name.ends_with(".png") || LeftByEndedRun(name)) std::filesystem::remove(entry.path(), error);
    }
}

void SvgRasterCache::Report(const std::string& svgPath, const std::string& why) {
    // The insert fails for a path already in the set, so a picture is reported once, even if it
    // later fails for another reason.
    if (!reported_.insert(svgPath).second) return;
    Log::Warning("no cached raster for the picture \"" + svgPath + "\": " + why + "; it is drawn at run time");
}

}  // namespace engine
