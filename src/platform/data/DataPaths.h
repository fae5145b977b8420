// Where the game's data files are read from: --data-root, then $TATER_DATA_ROOT, then share/tater-harbor
// beside the installed binary (the source tree's data/ for a binary in the build tree).
#pragma once
#include <string>

namespace engine {

std::string DataRoot();
void SetDataRoot(std::string path);
std::string DataFile(const std::string& relativePath);   // DataRoot() + "/" + relativePath

}  // namespace engine
