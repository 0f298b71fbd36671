// The tool in pipes: - for standard input and output, names whose
// extension does not match what is written, pack's warning on repeated
// sizes.

#include "tests/cli/tool/fixtures.h"
#include "tests/support/shell.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

using testing::HasSubstr;
using UnixHabitsTest = CliTest;

struct HabitCase {
    const char* name;
    std::string shell; // run in the scratch folder; CLI stands for the tool
    int status;
    std::string outHas;
    std::string errHas;
};

TEST_F(UnixHabitsTest, StreamsExtensionsAndWarnings) {
    writeFile(path("a.ico"), makeIconFile(32, 32));
    writeFile(path("b.ico"), joinIconFiles({makeIconFile(16, 8), makeIconFile(32, 32)}));
    const std::vector<HabitCase> cases = {
        {"topng to standard output", "CLI topng a.ico - | head -c 4 | od -An -c", 0, "P   N   G",
         ""},
        {"topng from standard input", "CLI topng - in.png < a.ico && od -An -c -N4 in.png", 0,
         "P   N   G", ""},
        {"tobmp both ways", "CLI tobmp - - < a.ico | head -c 2", 0, "BM", ""},
        {"info from standard input", "CLI info - < b.ico", 0, "-: icon file, 2 images", ""},
        {"pack to standard output", "CLI pack - a.ico | CLI info -", 0, "icon file, 1 image", ""},
        {"topng to a .jpg name", "CLI topng a.ico out.jpg", 1, "",
         "out.jpg: the name ends in .jpg but a PNG file is written (name it *.png)"},
        {"tobmp to a .png name", "CLI tobmp a.ico out.png", 1, "", "but a BMP file is written"},
        {"pack to a .png name", "CLI pack out.png a.ico", 1, "", "but an ICO file is written"},
        {"upper-case extension", "CLI topng a.ico OUT.PNG", 0, "", ""},
        {"pack of a repeated size", "CLI pack twice.ico a.ico b.ico", 0, "",
         "twice.ico: warning: images 0 and 2 have the same size and bit count"},
    };
    for (const HabitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = c.shell;
        for (std::size_t at; (at = line.find("CLI")) != std::string::npos;)
            line.replace(at, 3, test_support::shellQuoted(MORVANE_CLI));
        const CliRun result = runShell(line);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.outHas));
        EXPECT_THAT(result.err, HasSubstr(c.errHas));
    }
    EXPECT_FALSE(std::filesystem::exists(path("out.jpg")));
}

} // namespace
} // namespace clitest
