// The folders include one another only downwards: every `#include "folder/..."` of a source
// file names a folder its own folder may include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which folders each folder may include besides itself; "*" for any.
const std::map<std::string, std::set<std::string>> allowed = {
    {"platform", {}},
    {"common", {"platform"}},
    {"routefiles", {"common", "platform"}},
    {"driving", {"common", "platform"}},
    {"cabview", {"driving", "common", "platform"}},
    {"generator", {"common", "platform"}},
    {"editor", {"generator", "cabview", "routefiles", "common", "platform"}},
    {"simulator", {"routefiles", "driving", "cabview", "common", "platform"}},
    {"tools", {"*"}},
    {"data", {}},
    {"tests", {"*"}},
    {"bench", {"*"}},
};

// One project include with the place it was found; folder is only the first part of the included
// path, which is what the table is keyed by.
struct Include {
    std::string file;
    int line;
    std::string folder;
};

// The project includes of every source below the folder.
std::vector<Include> IncludesBelow(const fs::path& root, const std::string& folder) {
    // Matches quoted includes that contain a slash and captures the part before the first one:
    // "platform/headless/x.h" gives platform. Includes in angle brackets and quoted names without
    // a folder do not match, nor does a line starting with a comment sign.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"/]+)/)re");
    std::vector<Include> found;
    // Goes down into subfolders, so a file in platform/headless is judged by the row of platform.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            // Counted before the match, so line numbers start at 1 as editors show them.
            ++number;
            std::smatch match;
            if (std::regex_search(text, match, include))
                found.push_back({fs::relative(entry.path(), root).string(), number, match[1]});
        }
    }
    return found;
}

TEST(IncludeRules, EveryFolderIncludesOnlyWhatItsRowAllows) {
    const fs::path root = KOLUMAR_SOURCE_DIR;
    int checked = 0;
    for (const auto& [folder, may] : allowed) {
        // A row may name a folder that is not there; without this check the directory iterator
        // would throw.
        if (!fs::exists(root / folder)) continue;
        for (const Include& include : IncludesBelow(root, folder)) {
            ++checked;
            // A folder's own headers need no entry in its row, and "*" lifts the rule for the
            // whole row.
            if (include.folder == folder || may.count("*")) continue;
            // EXPECT lets the loop go on, so one run lists every forbidden include.
            EXPECT_TRUE(may.count(include.folder))
                << include.file << ":" << include.line << " includes " << include.folder
                << "/, which " << folder << "/ may not include";
        }
    }
    // With a wrong root every folder would be skipped and the test would pass without having
    // looked at anything. The count turns that into a failure.
    EXPECT_GT(checked, 100) << "the sources were not found under " << root;
}

// Every folder with sources has a row, so that a new folder cannot slip past the rules.
TEST(IncludeRules, EveryFolderWithSourcesHasARow) {
    const fs::path root = KOLUMAR_SOURCE_DIR;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // Skips plain files, hidden folders and every folder whose name begins with "build", since
        // rfind with position 0 matches only at the start.
        if (!entry.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0)
            continue;
        bool sources = false;
        // Looks at all depths: a folder counts as soon as one .cpp or .h lies anywhere below it.
        for (const auto& file : fs::recursive_directory_iterator(entry.path()))
            sources =
                sources || file.path().extension() == ".cpp" || file.path().extension() == ".h";
        if (sources) {
            EXPECT_TRUE(allowed.count(name)) << name << "/ has no row";
        }
    }
}

}  // namespace
