#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The JSON library takes seconds to parse, so only the headers of the JSON layer may include it:
// the save format's values, the source side of the record macro and the save store. Every other
// header of the engine and the game keeps to its forward declarations (nlohmann/json_fwd.hpp),
// however deep the include lies. The puzzles' record plumbing is included by one source per puzzle.
const std::set<std::string> kJsonLayer = {"persistence/JsonValue.h", "persistence/JsonRecordField.h",
                                          "persistence/SaveSystem.h", "puzzles/PuzzleGameOfRecord.h"};
const std::vector<std::string> kSourceFolders = {"engine", "flow",     "persistence", "items", "dialogue", "services",
                                                 "media",  "chapters", "puzzles",     "util",  "app"};
constexpr const char* kJsonHeader = "<nlohmann/json.hpp>";

// Follows the project's own includes of each header (paths from the source root, or beside the
// including file) to find which of them bring in the JSON library.
class IncludeGraph {
public:
    explicit IncludeGraph(fs::path root) : root_(std::move(root)) {}

    // The chain of includes from `header` (a path from the root) to the JSON library, or nullopt.
    std::optional<std::vector<std::string>> JsonChain(const std::string& header) {
        if (const auto known = chains_.find(header); known != chains_.end()) return known->second;
        chains_[header] = std::nullopt;  // an include cycle ends here
        std::optional<std::vector<std::string>> chain;
        for (const std::string& include : IncludesOf(header)) {
            if (include == kJsonHeader) {
                chain = std::vector<std::string>{header, include};
                break;
            }
            if (std::optional<std::vector<std::string>> deeper = JsonChain(include)) {
                deeper->insert(deeper->begin(), header);
                chain = std::move(deeper);
                break;
            }
        }
        chains_[header] = chain;
        return chain;
    }

private:
    std::vector<std::string> IncludesOf(const std::string& header) const {
        static const std::regex kInclude(R"re(^\s*#\s*include\s*("([^"]+)"|<nlohmann/json\.hpp>))re");
        std::vector<std::string> includes;
        std::ifstream in(root_ / header);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, kInclude)) continue;
            if (!match[2].matched) {
                includes.push_back(kJsonHeader);
            } else if (std::optional<std::string> resolved = Resolve(header, match[2].str())) {
                includes.push_back(*resolved);
            }
        }
        return includes;
    }

    // An include that is not a file of the source tree (a test header, say) is not followed.
    std::optional<std::string> Resolve(const std::string& from, const std::string& include) const {
        for (const fs::path& candidate : {fs::path(include), fs::path(from).parent_path() / include}) {
            if (fs::is_regular_file(root_ / candidate)) return candidate.lexically_normal().generic_string();
        }
        return std::nullopt;
    }

    fs::path root_;
    std::map<std::string, std::optional<std::vector<std::string>>> chains_;
};

std::vector<std::string> Headers(const fs::path& root) {
    std::vector<std::string> headers;
    for (const std::string& folder : kSourceFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".h")
                headers.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    return headers;
}

std::string Joined(const std::vector<std::string>& chain) {
    std::string text;
    for (const std::string& step : chain) text += (text.empty() ? "" : " -> ") + step;
    return text;
}

}  // namespace

TEST(JsonHeaderTest, NoHeaderOutsideTheJsonLayerBringsInTheJsonLibrary) {
    IncludeGraph graph(ESCAPE_SOURCE_DIR);
    const std::vector<std::string> headers = Headers(ESCAPE_SOURCE_DIR);
    ASSERT_GT(headers.size(), 100u) << "the source folders were not found";
    for (const std::string& header : headers) {
        if (kJsonLayer.contains(header)) continue;
        if (const std::optional<std::vector<std::string>> chain = graph.JsonChain(header))
            ADD_FAILURE() << Joined(*chain);
    }
}

// The walk itself: the JSON layer is seen to include the library, directly or through another
// header, and a header that only declares records is seen not to.
TEST(JsonHeaderTest, TheIncludeWalkFindsTheLibraryThroughEveryStep) {
    IncludeGraph graph(ESCAPE_SOURCE_DIR);
    EXPECT_EQ(graph.JsonChain("persistence/JsonValue.h"),
              (std::vector<std::string>{"persistence/JsonValue.h", kJsonHeader}));
    const std::optional<std::vector<std::string>> throughValue = graph.JsonChain("persistence/JsonRecordField.h");
    ASSERT_TRUE(throughValue.has_value());
    EXPECT_EQ(throughValue->back(), kJsonHeader);
    EXPECT_GE(throughValue->size(), 3u);
    EXPECT_FALSE(graph.JsonChain("persistence/JsonRecord.h").has_value());
    EXPECT_FALSE(graph.JsonChain("flow/SceneGlobalData.h").has_value());
}
