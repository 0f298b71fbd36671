#pragma once
// A fresh folder for one test, removed with everything in it afterwards
// (read-only files and links included; links are removed, never followed),
// and small file helpers.

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace shell_test {

class TempFolder {
public:
    // Ends in "/".
    const std::string& path() const { return folder_.path(); }

private:
    platform::files::TempFolder folder_ = test_support::newTempFolder("shell-test");
};

inline void writeText(const std::string& path, const std::string& text = "x") {
    std::ofstream(path, std::ios::binary) << text;
}

inline bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

inline unsigned modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace shell_test
