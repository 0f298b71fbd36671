/*
 * Gives the icon tests a scratch folder, whole-file reading and writing, and a way to let outside
 * tools judge a file. Pixels come back from Pillow through a side file: a Python script is run on
 * the picture, and the dump it leaves is parsed here as a text line followed by raw bytes. A
 * failed script and a malformed dump look the same to the caller, an empty optional, so tests ask
 * whether the tool is present first.
 */
#include "external_check.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace icon_test {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvane-icons-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself, so it needs the writable buffer. The
    // pointer it returns leads into that buffer and is copied into root_ before the string goes
    // away.
    if (char* made = mkdtemp(pattern.data()))
        root_ = made;
    else
        throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, which matters inside a
    // destructor.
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

bool hasPillow() {
    // The static makes the probe run once per process; later calls reuse the answer.
    static const bool present = run("/usr/bin/python3 -c 'import PIL' >/dev/null");
    return present;
}

bool hasIcotool() {
    static const bool present = run("command -v icotool >/dev/null");
    return present;
}

std::optional<PillowPicture> readWithPillow(const std::filesystem::path& file) {
    const std::string script =
        std::string(MORVANE_SOURCE_DIR) + "/tests/iconfile/writers/pillow_dump.py";
    const auto out = file.string() + ".pillow";
    if (!run("/usr/bin/python3 " + shellQuoted(script) + " " + shellQuoted(file) + " " +
             shellQuoted(out)))
        return std::nullopt;
    const auto bytes = readFile(out);
    const auto newline = std::find(bytes.begin(), bytes.end(), '\n');
    if (newline == bytes.end())
        return std::nullopt;
    std::istringstream head(std::string(bytes.begin(), newline));
    PillowPicture picture;
    head >> picture.mode >> picture.width >> picture.height;
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    // Exactly four bytes per pixel must follow the newline, so a 2 x 2 picture needs 16. Checking
    // this first keeps the indexing in the loop inside the bytes that were read.
    if (static_cast<std::size_t>(bytes.end() - newline - 1) != count * 4)
        return std::nullopt;
    const std::uint8_t* data = &*(newline + 1);
    // The first and third byte of each group change places on the way into Rgba; green and alpha
    // keep theirs.
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels.push_back(
            platform::Rgba{data[4 * i + 2], data[4 * i + 1], data[4 * i], data[4 * i + 3]});
    return picture;
}

} // namespace icon_test
