#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "tests/TempDir.h"

// A content folder and a data folder of a test's own, with writers for the content's files. A
// fixture derives from it before its runtime member, so the folders exist when the runtime starts.
class ContentFolder {
public:
    engine::RuntimeOptions Options() const {
        engine::RuntimeOptions options;
        options.contentRoot = content.path();
        options.persistentDataPath = data.path();
        return options;
    }

    // Writes `text` to the content folder's `relative` path, making the folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = std::filesystem::path(content.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A bundle folder whose list holds `assets` (a JSON array).
    void Bundle(const std::string& name, const std::string& assets) const {
        Write("AssetBundles/" + name + "/bundle.json", "{\"assets\": " + assets + "}");
    }

    TempDir content{"content"};
    TempDir data{"data"};
};

// The game's shipped content folder with a data folder of a test's own.
class ShippedContent {
public:
    engine::RuntimeOptions Options() const {
        engine::RuntimeOptions options;
        options.contentRoot = std::string(ESCAPE_SOURCE_DIR) + "/content";
        options.persistentDataPath = data.path();
        return options;
    }

    TempDir data{"data"};
};
