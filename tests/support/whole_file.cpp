/*
 * Copies whole files to and from byte vectors, untranslated.
 */
#include "tests/support/whole_file.h"

#include <fstream>
#include <iterator>

namespace test_support {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open is already at its end, giving an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Opening truncates, so no old bytes outlast shorter content.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace test_support
