/*
 * Runs Python with Pillow and ImageMagick's convert through the shell and exchanges pictures with
 * them as files. Tests ask hasPillow or hasConvert first and skip if the tool is absent, then keep
 * their files in a TempDir, which is deleted with its contents. readWithPillow has a script write
 * a text line and raw RGBA bytes beside the picture, then turns them into platform::Rgba pixels. A
 * failed run or a byte count that does not fit gives nullopt.
 */
#include "external_tools.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <unistd.h>

namespace codec_test {

bool hasPillow() {
    // The static is set on the first call, so the interpreter is started once per process.
    static const bool present =
        std::system((std::string(kPython) + " -c 'import PIL' >/dev/null 2>&1").c_str()) == 0;
    return present;
}

bool hasConvert() {
    static const bool present =
        std::system((std::string(kConvert) + " -version >/dev/null 2>&1").c_str()) == 0;
    return present;
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvane-codecs-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        root_ = made;
    else
        throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool run(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

std::string shellQuoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string scriptPath(const std::string& name) {
    return std::string(MORVANE_SOURCE_DIR) + "/tests/platform/codecs/" + name;
}

std::optional<PillowPicture> readWithPillow(const std::filesystem::path& file) {
    const auto out = file.string() + ".pillow";
    if (!run(std::string(kPython) + " " + shellQuoted(scriptPath("pillow_rgba.py")) + " " +
             shellQuoted(file) + " " + shellQuoted(out)))
        return std::nullopt;
    const auto bytes = readFile(out);
    // "mode width height\n" and then the RGBA bytes.
    const auto newline = std::find(bytes.begin(), bytes.end(), '\n');
    if (newline == bytes.end())
        return std::nullopt;
    std::istringstream head(std::string(bytes.begin(), newline));
    PillowPicture picture;
    head >> picture.mode >> picture.width >> picture.height;
    const auto* data = &*(newline + 1);
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    // Four bytes for each pixel must follow the newline, neither more nor fewer, so the loop below
    // stays inside the data.
    if (static_cast<std::size_t>(bytes.end() - newline - 1) != count * 4)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels.push_back(
            platform::Rgba{data[4 * i + 2], data[4 * i + 1], data[4 * i], data[4 * i + 3]});
    return picture;
}

} // namespace codec_test
