// A fresh directory under the system's temporary folder, removed with its contents when the test
// ends. Names are unique per process and per directory, since one process runs many tests.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

class TempDirectory {
public:
    TempDirectory() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("tater-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    std::string str() const { return path.string(); }

    std::filesystem::path path;
};

}  // namespace testsupport
