// File names in the tool's text output, quoted as GNU tools quote them;
// where GNU ls is on the machine, it must quote every name the same way.

#include "cli/executable_info.h"
#include "cli/quote_name.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Both name and quoted are compared byte for byte; what only labels a failure.
struct QuoteCase {
    const char* what;
    std::string name;
    std::string quoted;
};

// One table serves both tests below: the first holds quoteName to it, the second holds the table
// itself to the ls on the machine.
const std::vector<QuoteCase>& quoteCases() {
    // A single quote alone switches the name to double quotes, but with a dollar or a lone brace
    // beside it the name stays in single quotes and the quote becomes '\''. Control bytes and
    // broken UTF-8 go into a $'...' piece, as three octal digits where no short escape exists:
    // 0x1b gives \033.
    static const std::vector<QuoteCase> cases = {
        {"plain", "app_0.ico", "app_0.ico"},
        {"folder and safe punctuation", "icons/a-b+c,d%e:f@g]_.png", "icons/a-b+c,d%e:f@g]_.png"},
        {"leading dash stays bare", "-x.ico", "-x.ico"},
        {"empty", "", "''"},
        {"space", "my icon.ico", "'my icon.ico'"},
        {"shell specials", "a$b*(c)", "'a$b*(c)'"},
        {"equals sign", "a=b", "'a=b'"},
        {"backslash", "a\\b", "'a\\b'"},
        {"hash and tilde at the start", "#x~", "'#x~'"},
        {"hash and tilde later", "x#~", "x#~"},
        {"a brace alone", "{", "'{'"},
        {"a brace among others", "{a}", "{a}"},
        {"single quote", "it's.ico", "\"it's.ico\""},
        {"single quote and space", "it's mine", "\"it's mine\""},
        {"single quote with a dollar", "a'$b", "'a'\\''$b'"},
        {"single quote with a brace", "it's{a", "'it'\\''s{a'"},
        {"double quote", "a\"b", "'a\"b'"},
        {"newline", "a\nb.ico", "'a'$'\\n''b.ico'"},
        {"newline at the end", "a\n", "'a'$'\\n'"},
        {"newline then single quote", "\n'", "''$'\\n'\\'''"},
        {"tab alone", "\t", "''$'\\t'"},
        {"other control characters", "a\x01\x1b\x7f", "'a'$'\\001\\033\\177'"},
        {"byte that is not UTF-8", "x\xffy", "'x'$'\\377''y'"},
        {"UTF-8 cut short", "\xe4\xb8", "''$'\\344\\270'"},
        {"Chinese name stays readable", "图标.ico", "图标.ico"},
        {"Chinese name with a space", "日本 語", "'日本 語'"},
        {"accent with a single quote", "a'é", "\"a'é\""},
    };
    return cases;
}

TEST(QuoteNameTest, QuotesAsGnuToolsDo) {
    for (const QuoteCase& c : quoteCases())
        EXPECT_EQ(cli::quoteName(c.name), c.quoted) << c.what;
}

// GNU ls prints a name given to it as its messages do with
// --quoting-style=shell-escape.
TEST(QuoteNameTest, AgreesWithGnuLs) {
    const test_support::TempDir folder("morvane-quote");
    // Any inherited LC_ALL is dropped first, so that the value added next is the only one ls sees.
    std::vector<std::string> environment = test_support::environmentWithout({"LC_ALL="});
    environment.push_back("LC_ALL=C.UTF-8");
    const test_support::ProgramRun probe = test_support::runProgram(
        {"/bin/ls", "--quoting-style=shell-escape", "-d", "."}, environment, folder.root(),
        folder.root());
    // The plain name "." needs no quotes, so any other output means that this ls does not know the
    // option or behaves differently.
    if (!probe.started || probe.status != 0 || probe.out != ".\n")
        GTEST_SKIP() << "no GNU ls with a UTF-8 locale here";
    for (const QuoteCase& c : quoteCases()) {
        // No file can have an empty name, and a slash would make the name a path through folders.
        // These cases rest on the table alone.
        if (c.name.empty() || c.name.find('/') != std::string::npos)
            continue;
        // The files lie in a folder of their own and ls runs inside it, so it prints the bare name
        // without a path.
        const auto file = folder.path("x") / c.name;
        std::filesystem::create_directories(file.parent_path());
        test_support::writeFile(file, {});
        // The "--" keeps a name such as "-x.ico" from being read as options.
        const test_support::ProgramRun ls = test_support::runProgram(
            {"/bin/ls", "--quoting-style=shell-escape", "-d", "--", c.name}, environment,
            folder.path("x"), folder.root());
        EXPECT_EQ(ls.out, c.quoted + "\n") << c.what;
    }
}

// A group's name comes from inside the executable, so it is quoted like a
// file name: a name with a newline must not break the listing's lines.
TEST(QuoteNameTest, GroupNamesFromAnExecutableStayOnTheirLine) {
    iconfile::IconGroup named;
    // The part after the newline imitates a line of the listing and claims 9 images, while the
    // group really has one.
    named.name = "EVIL\n  group 1 (language 0), 9 images";
    named.images.push_back({});
    const std::string quoted = cli::quoteName(named.name);

    std::ostringstream listing;
    cli::printIconGroups(listing, "app.exe", {named});
    EXPECT_NE(listing.str().find("  group " + quoted + " (language 0), 1 image\n"),
              std::string::npos)
        << listing.str();
    // The quoted name holds a backslash and an n in place of the newline, and the true line has a
    // quote after "group ", so this text can appear only if the raw name was printed.
    EXPECT_EQ(listing.str().find("\n  group 1 "), std::string::npos) << listing.str();

    // The group's one image is default-made and no icon data comes with it, so it must be
    // reported, with the name quoted the same way.
    const std::vector<std::string> missing = cli::missingGroupImages({named});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "image 0 of group " + quoted +
                              " (icon 0): no such icon resource in the file");
}

} // namespace
