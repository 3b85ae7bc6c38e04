#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A JSON value that does not fit the field it is read into. `path` says where, from the record's
// root ("rooms[2].count"; empty for the root itself).
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(std::string path, std::string reason)
        : std::runtime_error(path.empty() ? reason : "at \"" + path + "\": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

    // The same error seen from the enclosing value: `step` is a field name or "[index]".
    JsonReadError Within(std::string_view step) const {
        std::string outer(step);
        if (!path_.empty() && path_.front() != '[') outer += '.';
        return JsonReadError(outer + path_, reason_);
    }

private:
    std::string path_;
    std::string reason_;
};
