/*
 * Sends content reads through one pair of functions shared by the whole process, which go to
 * FileSystem until another pair is installed.
 */
#include "engine/core/ContentFiles.h"

#include "engine/core/FileSystem.h"

namespace engine {

namespace {

ContentFiles::Reader PlainReader() {
    return {[](const std::string& path, std::string* error) { return FileSystem::ReadAllText(path, error); },
            [](const std::string& path) { return FileSystem::Exists(path); }};
}

}  // namespace

ContentFiles::Reader& ContentFiles::Current() {
    static Reader reader = PlainReader();
    return reader;
}

void ContentFiles::SetReader(Reader reader) {
    // Both functions are required, so reading and the existence test cannot come from different
    // sources.
    Current() = reader.read && reader.exists ? std::move(reader) : PlainReader();
}

std::optional<std::string> ContentFiles::ReadAllText(const std::string& path, std::string* error) {
    return Current().read(path, error);
}

bool ContentFiles::Exists(const std::string& path) { return Current().exists(path); }

}  // namespace engine
