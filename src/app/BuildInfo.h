// The version and the commit the binary was built from, written into a generated source at build time.
#pragma once

namespace buildinfo {
extern const char* const version;
extern const char* const commit;   // "unknown" when the tree had no git
}  // namespace buildinfo
