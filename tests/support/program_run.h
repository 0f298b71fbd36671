#pragma once
// Runs one of our built programs as a shell would, and gives back its exit
// status and what it wrote on standard output and error.

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
    bool started = false;
    int status = -1; // 128 + the signal's number when a signal ended it
    std::string out;
    std::string err;
};

// The test's own environment without the variables named (each "NAME="),
// as "NAME=value" entries.
std::vector<std::string> environmentWithout(const std::vector<std::string>& names);

// Runs words[0] with words as its arguments and exactly environment as its
// environment, in workingFolder, standard input from /dev/null; its output
// goes through files in outputFolder.
ProgramRun runProgram(std::vector<std::string> words, std::vector<std::string> environment,
                      const std::filesystem::path& workingFolder,
                      const std::filesystem::path& outputFolder);

} // namespace test_support
