#pragma once
// Runs the built morvane-cli in a scratch folder of its own and gives back
// its exit status and what it wrote on standard output and error.

#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace clitest {

using Bytes = std::vector<std::uint8_t>;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

using test_support::readFile;
using test_support::writeFile;

// Names of everything in folder and below it, hidden files included.
std::set<std::string> listTree(const std::filesystem::path& folder);

// Each test gets a scratch folder; the tool runs with it as its current
// folder and with a temporary folder of its own, which must be empty again
// after every run (no part file left behind).
class CliTest : public testing::Test {
protected:
    void SetUp() override;

    CliRun run(const std::vector<std::string>& arguments);
    // A run with more environment ("NAME=value") that may be cut short, so
    // its temporary folder is not checked; the test looks at what is left.
    CliRun runInterrupted(const std::vector<std::string>& environment,
                          const std::vector<std::string>& arguments);
    // The tool's temporary folder (TMPDIR).
    const std::filesystem::path& temporary() const { return temporary_; }
    // A shell command line, run the same way (for pipes and redirections).
    CliRun runShell(const std::string& line);
    // The same, for a test that keeps things in the temporary folder itself.
    CliRun runShellKeepingTemporary(const std::string& line);
    std::filesystem::path path(const std::string& name) const { return scratch_ / name; }
    const std::filesystem::path& scratch() const { return scratch_; }

private:
    CliRun spawn(std::vector<std::string> words, const std::vector<std::string>& more = {},
               bool checkTemporary = true);

    const test_support::TempDir root_{"morvane-cli-test"};
    const std::filesystem::path scratch_ = root_.path("scratch");
    const std::filesystem::path temporary_ = root_.path("tmp");
};

} // namespace clitest
