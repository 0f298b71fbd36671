/*
 * Runs command lines through the shell, either for success alone or for their output, and builds
 * on that to probe for optional tools.
 */
#include "tests/support/shell.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace test_support {

namespace {

struct PipeCloser {
    void operator()(FILE* pipe) const { ::pclose(pipe); }
};

} // namespace

// Single quotes keep everything literal except a single quote itself, which closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::filesystem::path& text) {
    std::string result = "'";
    for (const char c : text.string())
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

bool run(const std::string& commandLine) {
    return std::system((commandLine + " 2>/dev/null").c_str()) == 0;
}

std::optional<std::string> shellOutput(const std::string& commandLine) {
    std::unique_ptr<FILE, PipeCloser> pipe(::popen(commandLine.c_str(), "r"));
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 65536> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        output.append(buffer.data(), got);
    // release() hands the pipe over so PipeCloser does not close it a second time. A non-zero
    // status discards output already read.
    if (::pclose(pipe.release()) != 0)
        return std::nullopt;
    return output;
}

bool hasPillow() {
    // Probed once per process; later calls reuse the answer.
    static const bool present = run(std::string(kPython) + " -c 'import PIL' >/dev/null");
    return present;
}

bool hasConvert() {
    static const bool present = run(std::string(kConvert) + " -version >/dev/null");
    return present;
}

bool hasProgram(const std::string& name) {
    return run("command -v " + shellQuoted(name) + " >/dev/null");
}

} // namespace test_support
