// Windows executables that ship on this system (the launchers bundled with
// Python's pip/distlib and setuptools), compared with icoutils' wrestool.

#include "tests/iconfile/extraction/extraction_fixture.h"
#include "tests/support/shell.h"

#include <algorithm>
#include <glob.h>
#include <map>
#include <memory>

namespace extraction_test {
namespace {

// Checks icon extraction and the PE reader against wrestool, using launcher executables found on
// the machine. Paths are gathered by glob and cut to one per file name and size, so a launcher of
// equal size under two Python versions is tested once. One test extracts each launcher's icons and
// compares them, block by block, with wrestool's raw output after applying the same filter; the
// other looks up each listed icon by number and compares size and bytes. Both skip when wrestool
// or the launchers are absent, so a pass needs both present.
std::vector<std::string> launchers() {
    const char* patterns[] = {
        "/root/.pyenv/versions/*/lib/python*/site-packages/pip/_vendor/distlib/*.exe",
        "/root/.pyenv/versions/*/lib/python*/site-packages/setuptools/*.exe",
        "/usr/lib/python3/dist-packages/pip/_vendor/distlib/*.exe",
        "/usr/lib/python3/dist-packages/setuptools/*.exe",
        "/usr/share/python-wheels/*/*.exe",
        "/usr/local/lib/python3*/dist-packages/*/*.exe",
    };
    std::vector<std::string> found;
    for (const char* pattern : patterns) {
        glob_t matches{};
        // A pattern that matches nothing makes glob return non-zero, which just adds no paths; the
        // zeroed struct keeps globfree valid either way.
        if (::glob(pattern, 0, nullptr, &matches) == 0)
            for (std::size_t i = 0; i < matches.gl_pathc; ++i)
                found.emplace_back(matches.gl_pathv[i]);
        ::globfree(&matches);
    }
    // Sorting first fixes which duplicate survives: emplace keeps the entry already there, so the
    // lowest path of each name and size wins on every run.
    std::sort(found.begin(), found.end());
    // One file of each name and size is enough; the versions repeat them.
    std::map<std::pair<std::string, std::uintmax_t>, std::string> distinct;
    for (const auto& path : found)
        distinct.emplace(std::make_pair(std::filesystem::path(path).filename().string(),
                                        std::filesystem::file_size(path)),
                         path);
    std::vector<std::string> result;
    // The order is now by file name, then size, not by path.
    for (const auto& [key, path] : distinct)
        result.push_back(path);
    return result;
}

class RealLaunchers : public FolderExtractionTest {};

TEST_F(RealLaunchers, MatchWrestoolImageForImage) {
    if (!test_support::hasProgram("wrestool"))
        GTEST_SKIP() << "wrestool (icoutils) is not installed";
    const auto files = launchers();
    if (files.empty())
        GTEST_SKIP() << "no Windows launchers on this system";

    int withIcons = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const std::string out = root_ + "/wrestool/" + std::to_string(withIcons) + "/";
        std::filesystem::create_directories(out);
        // With --raw the resource bytes come out without an .ico directory around them, so they
        // can be compared byte for byte. A failed ASSERT ends the whole test, not just this
        // launcher.
        ASSERT_TRUE(test_support::run("wrestool -x --raw --type=3 -o " +
                                      test_support::shellQuoted(out) + " " +
                                      test_support::shellQuoted(file) + " >/dev/null"))
            << "wrestool cannot copy out the icons of " << file;

        // wrestool's blocks, in resource order; ours must be exactly the ones
        // this program keeps: 200 bytes or more and a usable bitmap header.
        std::vector<Bytes> expected;
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            names.push_back(entry.path());
        // Directory order is unspecified, and a plain text sort would put _3_10 before _3_2. atoi
        // stops at the first non-digit, so only the resource number counts; a name without _3_
        // sorts as 0.
        std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
            auto number = [](const std::filesystem::path& p) {
                const std::string s = p.filename().string();
                const auto at = s.find("_3_");
                return at == std::string::npos ? 0 : std::atoi(s.c_str() + at + 3);
            };
            return number(a) < number(b);
        });
        for (const auto& name : names) {
            Bytes block = readAll(name.string());
            const bool png = block.size() >= 4 && block[0] == 0x89 && block[1] == 'P';
            // Bytes 14 and 15 are the little-endian bit count of a bitmap header: 0x20 0x00 gives
            // 32. A block too short to hold them gets 99, which fails the limit of 32 below.
            const unsigned bits = block.size() >= 16 ? block[14] | block[15] << 8 : 99;
            if (block.size() >= 200 && !png && bits <= 32)
                expected.push_back(std::move(block));
        }

        // files_ is indexed from 0 for every launcher, so results of the previous pass must be
        // gone before extracting again.
        clearLists();
        const int count = extract(file);
        // Must be an ASSERT: the loop below indexes files_ by the size of expected.
        ASSERT_EQ(count, static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(partBlock(files_[i]), expected[i]) << i;
        EXPECT_TRUE(messages_.messages.empty());
        withIcons += expected.empty() ? 0 : 1;
    }
    // The test also passes when no launcher has a usable icon; these two numbers in the test
    // report show how much was really compared.
    RecordProperty("launchers", static_cast<int>(files.size()));
    RecordProperty("with_icons", withIcons);
}

TEST_F(RealLaunchers, PeReaderAgreesWithWrestoolOnEveryIconResource) {
    if (!test_support::hasProgram("wrestool"))
        GTEST_SKIP() << "wrestool (icoutils) is not installed";
    const auto files = launchers();
    if (files.empty())
        GTEST_SKIP() << "no Windows launchers on this system";
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const Bytes bytes = readAll(file);
        const auto image = platform::PeImage::parse(bytes);
        ASSERT_TRUE(image) << image.error().message;
        const auto listing = test_support::shellOutput(
            "wrestool -l --type=3 " + test_support::shellQuoted(file) + " 2>/dev/null");
        ASSERT_TRUE(listing) << "wrestool cannot list the icons of " << file;
        const std::string& lines = *listing;
        // Lines read: --type=3 --name=N --language=L [type=icon offset=0xO size=S];
        // wrestool's offset is an address in the image, so the bytes are
        // compared instead.
        std::size_t at = 0, seen = 0;
        // Each pass handles one listed resource. stoul stops at the first non-digit, so it can
        // read straight from the text after the 7 characters of --name= and the 5 of size=.
        while ((at = lines.find("--name=", at)) != std::string::npos) {
            const unsigned number = static_cast<unsigned>(std::stoul(lines.substr(at + 7)));
            const auto sizeAt = lines.find("size=", at);
            const auto size = std::stoul(lines.substr(sizeAt + 5));
            const auto found = image->findResource(platform::RT_ICON, number);
            ASSERT_TRUE(found) << number;
            EXPECT_EQ(found->size, size);
            const auto raw = test_support::shellOutput(
                "wrestool -x --raw --type=3 --name=" + std::to_string(number) + " " +
                test_support::shellQuoted(file) + " 2>/dev/null");
            ASSERT_TRUE(raw) << "wrestool cannot copy out icon " << number;
            const Bytes theirs(raw->begin(), raw->end());
            // fileOffset counts from the start of the executable, so the resource is the range of
            // found->size bytes from there in the file as read.
            EXPECT_EQ(Bytes(bytes.begin() + found->fileOffset,
                            bytes.begin() + found->fileOffset + found->size),
                      theirs);
            // Moving past this resource's size makes the next find reach the following line;
            // leaving at in place would find the same name forever.
            at = sizeAt;
            ++seen;
        }
        // The loop proves that each icon wrestool lists is found; comparing the counts catches
        // icons that the reader reports beyond those.
        const auto numbers = image->resourceNumbers(platform::RT_ICON);
        ASSERT_TRUE(numbers);
        EXPECT_EQ(numbers->size(), seen);
    }
}

} // namespace
} // namespace extraction_test
