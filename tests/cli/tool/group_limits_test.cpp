// extract --groups on executables whose groups would cost far more than
// the file: a group may name one icon many times, or many icons, and groups
// together may copy the same blocks again and again. Such a group is
// refused with its reason and no file; so is a group none of whose images
// is in the file. info calls an icon file without images an error.

#include "iconfile/ico_reader.h"
#include "tests/cli/tool/fixtures.h"
#include "tests/platform/pe/pe_builder.h"

#include <gmock/gmock.h>
#include <numeric>

namespace clitest {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint16_t> repeated(std::uint16_t number, std::size_t times) {
    return std::vector<std::uint16_t>(times, number);
}

std::vector<std::uint16_t> counting(std::uint16_t from, std::size_t count) {
    std::vector<std::uint16_t> numbers(count);
    std::iota(numbers.begin(), numbers.end(), from);
    return numbers;
}

struct GroupCase {
    const char* name;
    std::vector<testpe::Icon> icons;
    std::vector<std::vector<std::uint16_t>> groups; // group k is numbered 100 + k
    std::vector<std::size_t> written;               // images of each file written, by group
    std::vector<std::string> refusals{};            // what the errors say, in order
};

testpe::Icon iconOf(std::uint32_t number, int side) {
    return {number, testpe::bmpIconBlock(side, side, 32, static_cast<int>(number))};
}

std::vector<testpe::Icon> smallIcons(std::size_t count) {
    std::vector<testpe::Icon> icons;
    for (std::size_t k = 0; k < count; ++k)
        icons.push_back({static_cast<std::uint32_t>(k + 1), testpe::bmpIconBlock(2, 2, 1)});
    return icons;
}

class GroupLimitsTest : public CliTest {};

TEST_F(GroupLimitsTest, AGroupThatWouldCostFarMoreThanTheFileIsRefused) {
    const std::vector<GroupCase> cases = {
        {.name = "an ordinary group",
         .icons = {iconOf(1, 16), iconOf(2, 32), iconOf(3, 48)},
         .groups = {{1, 2, 3}},
         .written = {3}},
        {.name = "one icon named 65,535 times",
         .icons = {iconOf(1, 48)},
         .groups = {repeated(1, 65'535)},
         .written = {0},
         .refusals = {"group 100: it holds 65535 images; at most 1000 are kept in one file"}},
        {.name = "1,001 different icons",
         .icons = smallIcons(1'001),
         .groups = {counting(1, 1'001), counting(1, 1'000)},
         .written = {0, 1'000},
         .refusals = {"group 100: it holds 1001 images; at most 1000 are kept in one file"}},
        {.name = "groups that copy one large icon over and over",
         .icons = {iconOf(1, 128), iconOf(2, 16)},
         .groups = {{1, 1}, {1, 2}, {1, 1}, {1, 1}},
         .written = {2, 2, 0, 0},
         .refusals = {"group 102: its images would repeat the file's bytes more than 4 times over",
                      "group 103: its images would repeat the file's bytes more than 4 times over"}},
        {.name = "a group none of whose images is there",
         .icons = {iconOf(1, 16)},
         .groups = {{7, 8}, {1}},
         .written = {0, 1},
         .refusals = {"group 100: none of its images is in the file; no file written"}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        testpe::PeOptions options;
        options.icons = c.icons;
        for (std::size_t k = 0; k < c.groups.size(); ++k)
            options.groups.push_back(
                {static_cast<std::uint32_t>(100 + k), testpe::groupDirectory(c.groups[k])});
        const testpe::Bytes exe = testpe::buildPe(options).bytes;
        writeFile(path("app.exe"), exe);
        fs::remove_all(path("out"));

        const CliRun result = run({"extract", "--groups", "app.exe", "-o", "out"});
        EXPECT_EQ(result.status, c.refusals.empty() ? 0 : 1) << result.err;
        std::uint64_t writtenBytes = 0;
        for (std::size_t k = 0; k < c.written.size(); ++k) {
            const fs::path file = path("out/app_" + std::to_string(100 + k) + ".ico");
            SCOPED_TRACE(file.string());
            if (c.written[k] == 0) {
                EXPECT_FALSE(fs::exists(file));
                continue;
            }
            ASSERT_TRUE(fs::exists(file));
            const Bytes bytes = readFile(file);
            writtenBytes += bytes.size();
            const auto images = iconfile::readIcoImages(bytes);
            ASSERT_TRUE(images) << images.error().message;
            EXPECT_EQ(images->size(), c.written[k]);
        }
        EXPECT_LE(writtenBytes, 4 * exe.size() + 6 + 16 * 1000 * c.groups.size());
        for (const std::string& refusal : c.refusals)
            EXPECT_THAT(result.err, testing::HasSubstr("app.exe: " + refusal));
    }
}

// A file of no images shows nothing and is no icon: info reports it.
TEST_F(GroupLimitsTest, InfoCallsAnIconFileWithoutImagesAnError) {
    struct InfoCase {
        const char* name;
        Bytes file;
        int status;
    };
    const std::vector<InfoCase> cases = {
        {.name = "no images", .file = {0, 0, 1, 0, 0, 0}, .status = 1},
        {.name = "a cursor of no images", .file = {0, 0, 2, 0, 0, 0}, .status = 1},
        {.name = "one image", .file = makeIconFile(16, 8), .status = 0},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("file.ico"), c.file);
        const CliRun result = run({"info", "file.ico"});
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.status != 0) {
            EXPECT_THAT(result.err, testing::HasSubstr("file.ico: it holds no image"));
        }
    }
}

} // namespace
} // namespace clitest
