// Icon groups of wine's programs: info lists them, extract --groups writes
// one ICO file per group; both checked against wrestool's group icons.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include "iconfile/ico_reader.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;

using GroupsTest = CliTest;

// A program not found under this path is passed over, and the tests skip when nothing is left to
// compare, so a machine without wine does not fail.
const fs::path kWine = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";
const char* const kWinePrograms[] = {"user32.dll", "shell32.dll", "regedit.exe"};

// wrestool names a group's file "<source>_14_<group>_<language>.ico".
std::map<std::string, fs::path> wrestoolGroups(const fs::path& exe, const fs::path& folder) {
    fs::create_directories(folder);
    std::map<std::string, fs::path> groups;
    // A failed run gives an empty map, which the extract test catches by asserting that the map is
    // not empty.
    if (!shellOutput("wrestool -x --type=14 -o " + shellQuoted(folder.string() + "/") + " " +
                     shellQuoted(exe.string()) + " 2>/dev/null"))
        return groups;
    const std::string prefix = exe.filename().string() + "_14_";
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().stem().string();
        // For group 100 of regedit.exe the stem "regedit.exe_14_100_0" loses its prefix and leaves
        // "100_0".
        name = name.substr(prefix.size());
        // Cutting at the last underscore drops only the language: "100_0" becomes the key "100".
        // Files of one group in two languages share a key, so one entry remains for them.
        groups[name.substr(0, name.rfind('_'))] = entry.path();
    }
    return groups;
}

// Same images in the same order: equal entries but for the offset, and
// equal blocks byte for byte.
void expectSameImages(const Bytes& ours, const Bytes& theirs) {
    // The images' blocks point into the bytes passed in, so both arguments must outlive the
    // comparison; temporaries made in the call do.
    const auto a = iconfile::readIcoImages(ours);
    const auto b = iconfile::readIcoImages(theirs);
    ASSERT_TRUE(a && b);
    // A fatal failure leaves this helper only, not the test that called it. Equal sizes are needed
    // before the loop, which indexes both lists with one k.
    ASSERT_EQ(a->size(), b->size());
    for (std::size_t k = 0; k < a->size(); ++k) {
        iconfile::IcoDirEntry ourEntry = (*a)[k].entry;
        // Two writers may place the same block at different offsets, so a copy of our entry takes
        // the other's offset before the whole entries are compared.
        ourEntry.imageOffset = (*b)[k].entry.imageOffset;
        EXPECT_EQ(ourEntry, (*b)[k].entry) << "entry " << k;
        EXPECT_TRUE(std::ranges::equal((*a)[k].block, (*b)[k].block)) << "block " << k;
    }
}

TEST_F(GroupsTest, ExtractGroupsMatchesWrestoolGroupByGroup) {
    if (!hasProgram("wrestool"))
        GTEST_SKIP() << "wrestool is not installed";
    // Counts groups over all programs together: it caps the Pillow comparisons at the first 20 and
    // shows at the end whether anything was compared.
    int checked = 0;
    for (const char* program : kWinePrograms) {
        const fs::path exe = kWine / program;
        if (!fs::exists(exe))
            continue;
        SCOPED_TRACE(exe.string());
        const std::string stem = exe.stem().string();
        const CliRun extracted = run({"extract", "--groups", exe.string(), "-o", stem});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        // wrestool's files go to a folder of their own, or the loop below would count them as
        // ours.
        const auto theirs = wrestoolGroups(exe, path(stem + "_wrestool"));
        ASSERT_FALSE(theirs.empty());
        std::size_t ours = 0;
        for (const auto& entry : fs::directory_iterator(path(stem))) {
            ++ours;
            // Our files are named "<stem>_<group>.ico": "user32_100" without its first 6 + 1
            // characters gives "100", the form of wrestool's keys.
            const std::string group = entry.path().stem().string().substr(stem.size() + 1);
            SCOPED_TRACE("group " + group);
            // Must come before the lookups with at(), which throws for an absent key.
            ASSERT_TRUE(theirs.contains(group));
            expectSameImages(readFile(entry.path()), readFile(theirs.at(group)));
            // Pillow's choice of image (the largest) shows the same pixels.
            if (hasPillow() && checked < 20) {
                const auto a = readWithPillow(entry.path());
                const auto b = readWithPillow(theirs.at(group));
                ASSERT_TRUE(a && b);
                EXPECT_TRUE(samePixels(*a, *b));
            }
            ++checked;
        }
        // Each of our groups was found among wrestool's, so equal counts mean that none of
        // wrestool's is missing from ours.
        EXPECT_EQ(ours, theirs.size());
    }
    if (checked == 0)
        GTEST_SKIP() << "wine's programs are not installed (package libwine)";
}

// info lists every group with its images in order; the JSON holds the
// same numbers as the group files wrestool writes.
TEST_F(GroupsTest, InfoListsTheGroupsOfAnExecutable) {
    const fs::path exe = kWine / "regedit.exe";
    if (!fs::exists(exe) || !hasProgram("wrestool"))
        GTEST_SKIP() << "needs wine's regedit.exe and wrestool";
    const CliRun text = run({"info", exe.string()});
    ASSERT_EQ(text.status, 0) << text.err;
    // These figures belong to the icons of the installed regedit.exe; a build with other icons
    // needs other numbers.
    EXPECT_THAT(text.out, testing::HasSubstr(": executable, 6 icon groups"));
    EXPECT_THAT(text.out, testing::HasSubstr("group 100 (language 0), 10 images"));
    // Each " +" accepts any run of spaces, so the column widths may change without breaking the
    // match.
    EXPECT_THAT(text.out, testing::ContainsRegex("60 +256x256 +32 +PNG +35494"));

    const CliRun json = run({"info", "--json", exe.string()});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto theirs = wrestoolGroups(exe, path("wrestool"));
    for (const auto& [group, file] : theirs) {
        const auto bytes = readFile(file);
        const auto images = iconfile::readIcoImages(bytes); // its blocks point into bytes
        ASSERT_TRUE(images);
        // The match depends on the JSON's key order, line breaks and indentation, so a change of
        // its layout must be made here too.
        std::string expected = "\"number\": " + group + ",\n        \"language\": 0,\n"
                               "        \"images\": [";
        EXPECT_THAT(json.out, testing::HasSubstr(expected));
        for (const iconfile::IcoImage& image : *images)
            EXPECT_THAT(json.out, testing::HasSubstr("\"bytes\": " +
                                                     std::to_string(image.block.size())));
    }
}

} // namespace
} // namespace clitest
