#pragma once
// A private scratch folder for one test, removed with everything in it when
// the test is done (read-only folders included; links are removed, never
// followed).

#include <filesystem>
#include <string>

namespace test_support {

class TempDir {
public:
    // A new folder "<prefix>-XXXXXX" in the temporary folder. Throws
    // std::runtime_error when none can be made.
    explicit TempDir(const std::string& prefix = "morvane-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& name) const { return root_ / name; }
    // The folder as the program names folders: with a trailing "/".
    std::string folder() const { return root_.string() + "/"; }

private:
    std::filesystem::path root_;
};

} // namespace test_support
