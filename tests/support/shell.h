#pragma once
// Shell commands for tests that check our output with programs we did not
// write. Each check for a program says when it is missing, so a test can
// skip.

#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

// Debian's python, which has Pillow (the one on PATH may not).
inline constexpr const char* kPython = "/usr/bin/python3";
// ImageMagick's convert (another convert may come first on PATH).
inline constexpr const char* kConvert = "/usr/bin/convert";

// The text as one word of a shell command line.
std::string shellQuoted(const std::filesystem::path& text);

// Runs a shell command line with its error output thrown away; true when
// it exits with 0.
bool run(const std::string& commandLine);

// Runs a shell command line; its standard output, or nullopt when it
// cannot start or does not exit with 0.
std::optional<std::string> shellOutput(const std::string& commandLine);

bool hasPillow();
bool hasConvert();
// True when the shell finds a program of that name.
bool hasProgram(const std::string& name);

} // namespace test_support
