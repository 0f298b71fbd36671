// Metafiles that ask for far more drawing or memory than their bytes
// suggest, through create: each becomes an icon or is refused with the
// metafile's message, and no icon file is left.
#include "tests/cli/tool/cli_runner.h"
#include "tests/support/hostile_metafiles.h"

#include <filesystem>

namespace clitest {
namespace {

class HostileMetafileCreate : public CliTest,
                              public testing::WithParamInterface<test_support::HostileMetafile> {};

TEST_P(HostileMetafileCreate, MakesAnIconOrIsRefused) {
    const test_support::HostileMetafile& c = GetParam();
    writeFile(path("in.wmf"), c.file);
    const CliRun result = run({"create", path("out.ico").string(), path("in.wmf").string()});
    if (!c.refusal) {
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_TRUE(std::filesystem::exists(path("out.ico"))) << c.name;
        return;
    }
    EXPECT_EQ(result.status, 1) << c.name << ": " << result.err;
    EXPECT_NE(result.err.find("in.wmf: WMF: "), std::string::npos) << c.name << ": " << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.ico"))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileMetafileCreate,
                         testing::ValuesIn(test_support::hostileMetafiles()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace clitest
