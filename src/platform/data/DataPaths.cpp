#include "platform/data/DataPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

static std::string& Override() {
    static std::string path;
    return path;
}

static bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ignored;
    const fs::path a = fs::weakly_canonical(path, ignored), b = fs::weakly_canonical(folder, ignored);
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// An installed game keeps its data in ../share/tater-harbor beside its bin folder; a binary in the
// build tree reads the source tree's data, so that an edit shows without installing.
static std::string FindDataRoot() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return TATER_SOURCE_DATA_DIR;
    const fs::path installed = executable.parent_path().parent_path() / "share" / "tater-harbor";
    if (fs::is_directory(installed / "scenes", error)) return installed.string();
    if (IsInside(executable, TATER_BUILD_DIR)) return TATER_SOURCE_DATA_DIR;
    return installed.string();
}

void SetDataRoot(std::string path) { Override() = std::move(path); }

std::string DataRoot() {
    if (!Override().empty()) return Override();
    if (const char* fromEnvironment = std::getenv("TATER_DATA_ROOT"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    static const std::string found = FindDataRoot();
    return found;
}

std::string DataFile(const std::string& relativePath) { return DataRoot() + "/" + relativePath; }

}  // namespace engine
