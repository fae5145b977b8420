// The folders of src/ stand in one order of floors, written in the README's layout section; a folder
// includes only itself and folders below it.
#include <algorithm>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// README.md and src/ are both looked up under this directory.
const fs::path sourceRoot = TATER_SOURCE_DIR;

// A file that cannot be opened reads as an empty string; for the README that leaves no floors, and
// both tests that need them stop at their ASSERT_FALSE.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The floors, lowest first, from the README line "Floors, lowest first: `platform`, `core`, ...".
std::vector<std::string> FloorsFrom(const std::string& readme) {
    std::vector<std::string> floors;
    const std::string lead = "Floors, lowest first:";
    size_t start = readme.find(lead);
    if (start == std::string::npos) return floors;
    // Without a newline after the lead, find gives npos, the count stays huge and substr clips it
    // to the end of the text.
    std::string line = readme.substr(start + lead.size(), readme.find('\n', start) - start - lead.size());
    // Takes the names between pairs of backticks. If a space and then platform in backticks follow
    // the lead, the pair sits at 1 and 10, substr(2, 8) gives platform and the search goes on from
    // 11. Going on past the closing backtick keeps the text between two names from being read as a
    // name; a backtick without a partner ends the list.
    for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
        size_t close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        floors.push_back(line.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return floors;
}

struct Include {
    std::string file;
    int line;
    std::string folder;
};

// The folder an include line names ("folder/File.h"), or "" for any other line.
std::string IncludedFolder(const std::string& line) {
    // Blanks may stand before the # and between it and the word include, as the preprocessor
    // allows.
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    at = line.find_first_not_of(" \t", at + 1);
    // A tail shorter than seven characters compares unequal, so a line such as #if drops out here.
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return "";
    size_t slash = line.find('/', at);
    size_t quote = line.find('"', at + 1);
    // A slash behind the closing quote, say in a trailing comment, names no folder; neither does a
    // bare file name such as Local.h.
    if (slash == std::string::npos || slash > quote) return "";
    return line.substr(at + 1, slash - at - 1);
}

// The includes of one source text that name a folder of src/.
std::vector<Include> FolderIncludes(const std::string& file, const std::string& text) {
    std::vector<Include> found;
    std::istringstream lines(text);
    std::string each;
    for (int number = 1; std::getline(lines, each); ++number)
        if (std::string folder = IncludedFolder(each); !folder.empty()) found.push_back({file, number, folder});
    return found;
}

// Every include of `folder`'s files that points up or sideways off the floors, as "file -> folder".
std::vector<std::string> UpwardIncludes(const std::vector<std::string>& floors, const std::string& folder,
                                        const std::vector<Include>& includes) {
    std::vector<std::string> wrong;
    // Index of a name among the floors, 0 for the lowest; a name that is not listed gets
    // floors.size(), one above the highest.
    auto at = [&](const std::string& name) { return std::find(floors.begin(), floors.end(), name) - floors.begin(); };
    for (const Include& include : includes) {
        if (include.folder == folder) continue;
        // With platform, core and stations at 0, 1 and 2, core including stations compares 2 >= 1
        // and is reported, while stations including core compares 1 >= 2 and passes. An unlisted
        // folder gets 3 and is reported from any floor.
        if (at(include.folder) >= at(folder) || at(include.folder) == long(floors.size()))
            wrong.push_back(include.file + " -> " + include.folder);
    }
    return wrong;
}

TEST(Floors, TheCheckTellsDownFromUp) {
    const std::vector<std::string> floors{"platform", "core", "stations"};
    struct Case {
        const char* folder;
        const char* text;
        size_t wrong;
    };
    // The fourth case counts 2: stations lies above core and nowhere is not a floor, while
    // core/Own.h is skipped. The last counts 1: Local.h names no folder, but Local/../x.h gives
    // Local, which is not a floor.
    const Case cases[] = {
        {"stations", "#include \"core/A.h\"\n#include \"platform/B.h\"\n", 0},
        {"stations", "#include \"stations/Own.h\"\n#include <vector>\n", 0},
        {"core", "#include \"stations/Up.h\"\n", 1},
        {"core", "  #  include \"stations/Up.h\"\n#include \"core/Own.h\"\n#include \"nowhere/X.h\"\n", 2},
        {"platform", "// #include \"core/InAComment.h\" is no include\n", 0},
        {"core", "#include \"Local.h\"\n#include \"Local/../x.h\" no\n", 1},
    };
    for (const Case& each : cases)
        EXPECT_EQ(UpwardIncludes(floors, each.folder, FolderIncludes("file", each.text)).size(), each.wrong) << each.text;
}

TEST(Floors, ReadmeNamesEveryFolderOfSrcOnce) {
    std::vector<std::string> floors = FloorsFrom(ReadFile(sourceRoot / "README.md"));
    ASSERT_FALSE(floors.empty()) << "README.md has no line \"Floors, lowest first: ...\"";
    for (const auto& entry : fs::directory_iterator(sourceRoot / "src")) {
        if (!entry.is_directory()) continue;
        std::string folder = entry.path().filename().string();
        // A count of 0 is a folder the README leaves out, 2 or more a name it lists twice.
        EXPECT_EQ(std::count(floors.begin(), floors.end(), folder), 1) << folder;
    }
}

TEST(Floors, NoIncludePointsUp) {
    std::vector<std::string> floors = FloorsFrom(ReadFile(sourceRoot / "README.md"));
    ASSERT_FALSE(floors.empty());
    // The set drops repeats of the same file and folder and sorts the rest, whatever order the
    // directory walk has.
    std::set<std::string> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / "src")) {
        std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        fs::path relative = fs::relative(entry.path(), sourceRoot / "src");
        // The first part of the path is the folder. A file directly in src/ gets its own name
        // here, which counts as above the highest floor, so it may include every listed folder.
        std::string folder = relative.begin()->string();
        auto found = UpwardIncludes(floors, folder, FolderIncludes(relative.string(), ReadFile(entry.path())));
        wrong.insert(found.begin(), found.end());
    }
    std::string up;
    for (const std::string& each : wrong) up += "\n  " + each;
    EXPECT_TRUE(up.empty()) << "includes that point up:" << up;
}

}  // namespace
