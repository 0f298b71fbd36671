#pragma once
// Whole files in and out, for setting up and checking tests. Not for the
// code under test, which reads through platform::files.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

// Everything in the file; empty when it cannot be read.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);
// Creates or replaces the file with bytes.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace test_support
