#include "tests/cli/tool/reference_tools.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace clitest {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

struct PipeCloser {
    void operator()(FILE* pipe) const { ::pclose(pipe); }
};

// Runs a shell command line and gives back its standard output.
std::optional<std::string> capture(const std::string& commandLine) {
    std::unique_ptr<FILE, PipeCloser> pipe(::popen(commandLine.c_str(), "r"));
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 65536> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        output.append(buffer.data(), got);
    const int status = ::pclose(pipe.release());
    if (status != 0)
        return std::nullopt;
    return output;
}

} // namespace

std::optional<std::string> runShell(const std::string& commandLine) {
    return capture(commandLine);
}
std::string shellQuoted(const std::string& text) {
    return quoted(text);
}

bool havePillow() {
    static const bool present = capture("/usr/bin/python3 -c 'import PIL' 2>/dev/null").has_value();
    return present;
}

bool haveProgram(const std::string& name) {
    return capture("command -v " + quoted(name) + " >/dev/null 2>&1").has_value();
}

std::optional<Pixels> pillowPixels(const fs::path& picture) {
    const std::string script = std::string(MORVANE_SOURCE_DIR) + "/tests/cli/tool/pixels.py";
    const auto output = capture("/usr/bin/python3 " + quoted(script) + " " +
                                quoted(picture.string()) + " 2>/dev/null");
    if (!output)
        return std::nullopt;
    std::istringstream lines(*output);
    Pixels pixels;
    std::string hex;
    lines >> pixels.width >> pixels.height >> hex;
    if (hex.size() != 8u * static_cast<std::size_t>(pixels.width) * pixels.height)
        return std::nullopt;
    pixels.rgba.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2)
        pixels.rgba.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return pixels;
}

std::string icotoolList(const fs::path& ico) {
    return capture("icotool -l " + quoted(ico.string()) + " 2>/dev/null").value_or("");
}

std::optional<fs::path> icotoolExtract(const fs::path& ico, int index, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path png = folder / ("icotool_" + std::to_string(index) + ".png");
    if (!capture("icotool -x -i " + std::to_string(index + 1) + " -o " + quoted(png.string()) +
                 " " + quoted(ico.string()) + " 2>/dev/null"))
        return std::nullopt;
    if (!fs::exists(png))
        return std::nullopt;
    return png;
}

std::vector<Bytes> wrestoolIcons(const fs::path& exe, const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<Bytes> icons;
    if (!capture("wrestool -x --raw --type=3 -o " + quoted(folder.string() + "/") + " " +
                 quoted(exe.string()) + " 2>/dev/null"))
        return icons;
    for (const auto& entry : fs::directory_iterator(folder))
        icons.push_back(readBytes(entry.path()));
    return icons;
}

testing::AssertionResult samePixels(const Pixels& actual, const Pixels& expected, int tolerance) {
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
               << "x" << expected.height;
    for (std::size_t p = 0; p + 3 < actual.rgba.size(); p += 4) {
        if (actual.rgba[p + 3] == 0 && expected.rgba[p + 3] == 0)
            continue;
        for (std::size_t c = 0; c < 4; ++c) {
            const int difference = std::abs(int{actual.rgba[p + c]} - int{expected.rgba[p + c]});
            if (difference > tolerance) {
                const std::size_t pixel = p / 4;
                return testing::AssertionFailure()
                       << "pixel (" << pixel % actual.width << ", " << pixel / actual.width
                       << ") channel " << c << " is " << int{actual.rgba[p + c]} << ", expected "
                       << int{expected.rgba[p + c]};
            }
        }
    }
    return testing::AssertionSuccess();
}

Pixels overBackground(const Pixels& picture, std::uint32_t rgb) {
    Pixels result = picture;
    const std::array<int, 3> background{int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF),
                                        int(rgb & 0xFF)};
    for (std::size_t p = 0; p + 3 < result.rgba.size(); p += 4) {
        const int alpha = picture.rgba[p + 3];
        for (std::size_t c = 0; c < 3; ++c)
            result.rgba[p + c] = static_cast<std::uint8_t>(
                (picture.rgba[p + c] * alpha + background[c] * (255 - alpha) + 127) / 255);
        result.rgba[p + 3] = 255;
    }
    return result;
}

} // namespace clitest
