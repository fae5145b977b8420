// A fresh directory under the system's temporary folder, removed with its contents afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

class TempDirectory {
public:
    // The name is made from the running test and the process id, so tests running in parallel
    // processes get separate folders. It needs a running test, since GoogleTest has no current
    // test info outside one, and a test may hold only one of these at a time.
    TempDirectory() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tater-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid());
        // Parameterised tests have slashes in their names, which would otherwise create nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDirectory() {
        // The overload with an error code does not throw for file system errors, which matters in
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    std::string str() const { return path.string(); }

    std::filesystem::path path;
};

}  // namespace testsupport
