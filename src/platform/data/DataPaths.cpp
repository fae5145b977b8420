#include "platform/data/DataPaths.h"

#include <cstdlib>

namespace engine {

static std::string& Override() {
    static std::string path;
    return path;
}

void SetDataRoot(std::string path) { Override() = std::move(path); }

std::string DataRoot() {
    if (!Override().empty()) return Override();
    if (const char* fromEnvironment = std::getenv("TATER_DATA_ROOT"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return TATER_SOURCE_DATA_DIR;
}

std::string DataFile(const std::string& relativePath) { return DataRoot() + "/" + relativePath; }

}  // namespace engine
