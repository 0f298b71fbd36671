// Output names up to the longest a folder allows are written like any
// other: the temporary file beside them never needs a longer name.

#include "tests/cli/tool/fixtures.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using LongOutputNamesTest = CliTest;

TEST_F(LongOutputNamesTest, NamesOfEveryLengthUpToTheLimitAreWritten) {
    const long limit = ::pathconf(scratch().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 4);
    writeFile(path("a.ico"), makeIconFile(16, 32));
    for (const std::size_t length : {std::size_t{5}, std::size_t{200}, std::size_t{240},
                                     std::size_t{250}, static_cast<std::size_t>(limit)}) {
        const std::string name = std::string(length - 4, 'n') + ".ico";
        SCOPED_TRACE(length);
        const CliRun packed = run({"pack", name, "a.ico"});
        EXPECT_EQ(packed.status, 0) << packed.err;
        EXPECT_EQ(imageCountOf(readFile(path(name))), 1u);
        // And replaced in place, as insert does.
        const CliRun inserted = run({"insert", name, "a.ico"});
        EXPECT_EQ(inserted.status, 0) << inserted.err;
        EXPECT_EQ(imageCountOf(readFile(path(name))), 2u);
        EXPECT_EQ(listTree(scratch()), (std::set<std::string>{"a.ico", name}));
        fs::remove(path(name));
    }
}

} // namespace
} // namespace clitest
