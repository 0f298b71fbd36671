// Temporary names for writes that rename into place: any name the folder
// allows can be written, whatever its length, and the temporary file is
// named to the watch before it exists and never outlives the write.

#include "platform/core/files/files.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::files;

namespace {

// Records what it is told, and whether the file existed when it was.
struct RecordingWatch final : TemporaryFileWatch {
    std::vector<std::string> created;
    std::vector<std::string> finishedNames;
    bool existedBeforeCreation = false;
    void creating(const std::string& temporary) override {
        std::error_code tooLong; // the first try at a long name may be one
        existedBeforeCreation = existedBeforeCreation || fs::exists(temporary, tooLong);
        created.push_back(temporary);
    }
    void creatingInPlace(const std::string& path) override { created.push_back(path); }
    void createdInPlace(const std::string&) override {}
    void finished(const std::string& path) override { finishedNames.push_back(path); }
};

// A name of length bytes ending in ".ico"; with wide, the part before it
// is of two-byte UTF-8 characters (an odd length gets one "x" more).
std::string nameOfLength(std::size_t length, bool wide) {
    std::string name;
    const std::size_t stem = length - 4;
    if (wide) {
        if (stem % 2 == 1)
            name += "x";
        while (name.size() < stem)
            name += "\xc3\xa9"; // é
    } else {
        name.assign(stem, 'n');
    }
    return name + ".ico";
}

bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

TEST(LongNames, EveryLengthTheFolderAllowsIsWrittenBothWays) {
    const TempFolder folder = test_support::newTempFolder("morvane-long-names");
    const long limit = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 16);
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    const std::span<const std::uint8_t> pieces[] = {bytes};
    for (const std::size_t length : {std::size_t{5}, std::size_t{200}, std::size_t{240},
                                     std::size_t{250}, static_cast<std::size_t>(limit)}) {
        for (const bool wide : {false, true}) {
            for (const bool exclusive : {false, true}) {
                const std::string name = nameOfLength(length, wide);
                SCOPED_TRACE(std::to_string(length) + (wide ? " wide" : " plain") +
                             (exclusive ? " new file" : " replacement"));
                ASSERT_EQ(name.size(), length);
                const std::string target = folder.path() + name;
                RecordingWatch watch;
                if (exclusive) {
                    const auto placed = placeNewFilePieces(target, pieces, &watch);
                    ASSERT_TRUE(placed) << placed.error().message;
                    EXPECT_TRUE(*placed);
                } else {
                    const auto written = writeFileAtomically(target, bytes, &watch);
                    ASSERT_TRUE(written) << written.error().message;
                }
                EXPECT_EQ(fs::file_size(target), bytes.size());
                // A name the folder finds too long is told, given up and
                // made again within the limit.
                ASSERT_GE(watch.created.size(), 1u);
                ASSERT_LE(watch.created.size(), 2u);
                EXPECT_EQ(watch.finishedNames, watch.created);
                EXPECT_FALSE(watch.existedBeforeCreation);
                const std::string temporary = extractFileName(watch.created.back());
                EXPECT_LE(temporary.size(), static_cast<std::size_t>(limit));
                EXPECT_TRUE(isTemporaryName(temporary)) << temporary;
                EXPECT_TRUE(isValidUtf8(temporary)) << temporary;
                // The temporary file is gone; the target is all that is left.
                EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()),
                                        fs::directory_iterator()),
                          1);
                fs::remove(target);
            }
        }
    }
}

TEST(LongNames, TemporaryNamesAreToldFromOtherNames) {
    const std::string made = extractFileName(temporaryNameFor("/some/folder/icon.ico"));
    EXPECT_TRUE(made.starts_with(".icon.ico."));
    struct Case {
        std::string name;
        bool temporary;
    };
    const std::vector<Case> cases = {
        {made, true},
        {".a.0123456789.tmp", true},
        {"..abcdefghij.tmp", true},
        {"a.0123456789.tmp", false},   // no leading dot
        {".a.012345678.tmp", false},   // nine random characters
        {".a.0123456789.TMP", false},  // another ending
        {".a.01234-6789.tmp", false},  // not of the random alphabet
        {".a_0123456789.tmp", false},  // no dot before the random part
        {"icon.ico", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryName(c.name), c.temporary) << c.name;
}

TEST(LongNames, ANewFileDoesNotTakeANameThatIsTaken) {
    const TempFolder folder = test_support::newTempFolder("morvane-long-names");
    const std::string target = folder.path() + "taken.ico";
    ASSERT_TRUE(writeFile(target, std::vector<std::uint8_t>{9}));
    const std::vector<std::uint8_t> bytes = {1, 2};
    const std::span<const std::uint8_t> pieces[] = {bytes};
    RecordingWatch watch;
    const auto placed = placeNewFilePieces(target, pieces, &watch);
    ASSERT_TRUE(placed) << placed.error().message;
    EXPECT_FALSE(*placed);
    EXPECT_EQ(fs::file_size(target), 1u);
    EXPECT_EQ(watch.finishedNames, watch.created);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

} // namespace
