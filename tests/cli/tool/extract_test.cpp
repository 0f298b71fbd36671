// extract on icon files (against the source's own blocks and icotool) and
// on real Windows launchers (against wrestool).

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <sstream>

namespace clitest {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

using ExtractTest = CliTest;

// std::getline drops each newline and yields no empty entry after the last one, so "a\nb\n" gives
// two lines and empty output gives none. The tests rely on this when they compare the number of
// lines with the number of images.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The generated icons written into the scratch folder, then the real ones.
std::vector<fs::path> iconSources(const std::function<fs::path(std::string)>& at) {
    std::vector<fs::path> sources;
    // Generated files have to be written before extract can read them, while the real ones are
    // used where they lie. On a machine without real icon files the generated ones still exercise
    // the test.
    for (const FixtureFile& fixture : generatedIcons()) {
        writeFile(at(fixture.name), fixture.bytes);
        sources.push_back(at(fixture.name));
    }
    for (const fs::path& real : realIcoFiles())
        sources.push_back(real);
    return sources;
}

// Each image of an icon file becomes NAME_k.ico holding that image's block
// unchanged; with --png, NAME_k.png with the pixels icotool gives.
TEST_F(ExtractTest, IconFilesGiveOneFilePerImage) {
    // The pixel check needs both tools: icotool makes the reference PNG and Pillow decodes it and
    // ours. Without them the blocks, names and counts are still checked.
    const bool checkPixels = hasPillow() && hasProgram("icotool");
    int counter = 0;
    for (const fs::path& source : iconSources([&](std::string n) { return path(n); })) {
        SCOPED_TRACE(source.string());
        const Bytes original = readFile(source);
        const std::string stem = source.stem().string();
        // Sources from different folders can share a file name, so each gets its own numbered
        // output folder; otherwise a second extract would be refused because the file exists.
        const std::string folder = "out_" + std::to_string(counter++);
        const CliRun extracted = run({"extract", source.string(), "-o", folder});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        const std::size_t count = imageCountOf(original);
        std::vector<std::string> expected;
        for (std::size_t k = 0; k < count; ++k)
            expected.push_back(folder + "/" + stem + "_" + std::to_string(k) + ".ico");
        // Standard output must list the written files in image order and nothing else. An ASSERT
        // is used because the loop below opens these very names.
        ASSERT_EQ(linesOf(extracted.out), expected);
        for (std::size_t k = 0; k < count; ++k) {
            const Bytes part = readFile(path(expected[k]));
            // imageBlockOf returns empty bytes for a file it cannot read, so this count also shows
            // that the block compared next came from a readable one-image file.
            EXPECT_EQ(imageCountOf(part), 1u);
            EXPECT_EQ(imageBlockOf(part, 0), imageBlockOf(original, k)) << "image " << k;
        }

        // The second run shares the folder with the first, which works without --force because the
        // names end in .png instead of .ico. It also covers the --output= spelling of -o.
        const CliRun png = run({"extract", "--png", source.string(), "--output=" + folder});
        ASSERT_EQ(png.status, 0) << png.err;
        ASSERT_EQ(linesOf(png.out).size(), count);
        if (!checkPixels)
            continue;
        for (std::size_t k = 0; k < count; ++k) {
            const auto reference =
                icotoolExtract(source, static_cast<int>(k), path(folder + "_ref"));
            ASSERT_TRUE(reference) << "icotool cannot extract image " << k;
            const auto ours = readWithPillow(path(linesOf(png.out)[k]));
            const auto theirs = readWithPillow(*reference);
            ASSERT_TRUE(ours && theirs);
            EXPECT_TRUE(samePixels(*ours, *theirs)) << "image " << k;
        }
    }
}

// What the program keeps of an executable's icon resources: the ones of
// 200 bytes or more whose bitmap header passes its check.
bool programKeeps(const Bytes& resource) {
    // The size test comes first because the reads below go up to byte 15. It also drops small
    // images: a 16 x 16 icon at 1 bit has 40 header, 8 palette, 64 pixel and 64 mask bytes, 176 in
    // all.
    if (resource.size() < 200)
        return false;
    // Reads a little-endian 32-bit field. The top byte is widened to unsigned before the shift, so
    // a set high bit does not overflow int, and the result is then taken as signed.
    const auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(resource[at] | resource[at + 1] << 8 |
                                         resource[at + 2] << 16 |
                                         static_cast<std::uint32_t>(resource[at + 3]) << 24);
    };
    // The bit count sits at offset 14 of a BITMAPINFOHEADER. A PNG-compressed image fails here,
    // since its bytes 14 and 15 are the "DR" of IHDR, which read as 0x5244.
    const int bits = resource[14] | resource[15] << 8;
    const bool goodBits =
        bits == 0 || bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Offsets 4 and 8 are width and height. The height limit is twice the width limit because an
    // icon's header counts the colour rows and the mask rows together, so 256 x 256 is stored as
    // 256 x 512.
    return goodBits && i32(4) <= 256 && i32(8) <= 512;
}

TEST_F(ExtractTest, LaunchersAgreeWithWrestool) {
    if (!hasProgram("wrestool"))
        GTEST_SKIP() << "wrestool is not installed";
    const auto launchers = realLaunchers();
    if (launchers.empty())
        GTEST_SKIP() << "no Windows launchers from pip or setuptools on this machine";
    int withIcons = 0;
    int counter = 0;
    for (const fs::path& launcher : launchers) {
        SCOPED_TRACE(launcher.string());
        const std::string folder = "out_" + std::to_string(counter++);
        // wrestool's raw resources are the independent reference; programKeeps then narrows them
        // to the ones extract is expected to write.
        const std::vector<Bytes> resources = wrestoolIcons(launcher, path(folder + "_wrestool"));
        const CliRun extracted = run({"extract", launcher.string(), "-o", folder});
        std::vector<Bytes> kept;
        std::copy_if(resources.begin(), resources.end(), std::back_inserter(kept), programKeeps);
        // A launcher whose resources are all filtered out must fail with a message, not succeed
        // with no output.
        if (kept.empty()) {
            EXPECT_EQ(extracted.status, 1);
            EXPECT_THAT(extracted.err, HasSubstr("no icon images found"));
            continue;
        }
        ++withIcons;
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        const auto written = linesOf(extracted.out);
        ASSERT_EQ(written.size(), kept.size());
        std::vector<Bytes> ours;
        for (const std::string& file : written) {
            const Bytes part = readFile(path(file));
            EXPECT_EQ(imageCountOf(part), 1u) << file;
            ours.push_back(imageBlockOf(part, 0));
        }
        // Both lists are sorted because wrestool and extract may give the images in different
        // orders; what must agree is the set of blocks, repeats included.
        std::sort(ours.begin(), ours.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(ours, kept) << "the blocks differ from wrestool's raw resources";
        if (hasProgram("icotool")) {
            for (const std::string& file : written)
                EXPECT_THAT(icotoolList(path(file)), HasSubstr("--icon")) << file;
        }
    }
    // Keeps the test from passing when every launcher took the branch without icons and no block
    // was ever compared.
    EXPECT_GT(withIcons, 0) << "no launcher had an icon";
}

TEST_F(ExtractTest, ACursorGivesCursorsAndAnIconUnderAnotherNameIsStillAnIconFile) {
    // The input carries type 2 in its header, and both the .cur extension and the type must
    // survive extraction. The image block must stay that of the icon it was made from.
    writeFile(path("pointer.cur"), asCursor(makeIconFile(32, 32)));
    writeFile(path("noextension"), makeIconFile(16, 8));
    const CliRun cursor = run({"extract", "pointer.cur"});
    EXPECT_EQ(cursor.status, 0) << cursor.err;
    // Without -o the file goes to the current folder, and the printed path keeps the "./" prefix.
    EXPECT_EQ(cursor.out, "./pointer_0.cur\n");
    EXPECT_EQ(imageBlockOf(readFile(path("pointer_0.cur")), 0),
              imageBlockOf(makeIconFile(32, 32), 0));
    EXPECT_EQ(readFile(path("pointer_0.cur"))[2], 2); // a cursor file
    // The name gives no hint of the format, so the content has to decide. The output folder has
    // two levels that do not exist yet, and extract must create both.
    const CliRun bare = run({"extract", "noextension", "-o", "deep/er"});
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out, "deep/er/noextension_0.ico\n");
}

TEST_F(ExtractTest, RefusesToReplaceFilesUnlessForced) {
    // Only the second of the two output names is taken, so a check made file by file while writing
    // would already have left two_0.ico behind.
    writeFile(path("two.ico"), joinIconFiles({makeIconFile(16, 32), makeIconFile(32, 32)}));
    writeFile(path("two_1.ico"), {'k', 'e', 'e', 'p'});
    const CliRun refused = run({"extract", "two.ico"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "morvane-cli: ./two_1.ico: already exists (use --force to replace it)\n");
    // Nothing at all was written, not even the file whose name was free.
    EXPECT_FALSE(fs::exists(path("two_0.ico")));
    EXPECT_EQ(readFile(path("two_1.ico")), (Bytes{'k', 'e', 'e', 'p'}));

    const CliRun forced = run({"extract", "-f", "two.ico"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // A count of one shows that the four bytes "keep" gave way to a real icon.
    EXPECT_EQ(imageCountOf(readFile(path("two_1.ico"))), 1u);
}

// The system calls of extract, as strace shows them: the lines naming the
// output folder, and the syncs and renames of the whole run.
struct ExtractCalls {
    int exclusiveCreates = 0; // of temporary files beside the outputs
    // Exclusive creates of the final name, such as out/five_0.ico.
    int createsOfAnOutputsName = 0;
    // Write-only opens without O_EXCL, of final or temporary names.
    int otherOpensForWriting = 0;
    // Counts fsync and fdatasync on any descriptor, files and folders alike.
    int syncs = 0;
    int renames = 0;
};

std::optional<ExtractCalls> traceExtract(const fs::path& scratch,
                                         const std::vector<std::string>& arguments) {
    // strace writes to trace.txt in the scratch folder, away from the program's own output, which
    // is discarded. The semicolon before cat makes the trace readable even when extract fails.
    std::string command = "cd " + shellQuoted(scratch.string()) +
                          " && strace -f -qq -e trace=openat,fsync,fdatasync,rename,renameat,"
                          "renameat2 -o trace.txt " + shellQuoted(MORVANE_CLI) + " extract";
    for (const std::string& argument : arguments)
        command += " " + shellQuoted(argument);
    const auto text = shellOutput(command + " >/dev/null 2>&1; cat trace.txt");
    if (!text)
        return std::nullopt;
    ExtractCalls calls;
    std::istringstream trace(*text);
    for (std::string line; std::getline(trace, line);) {
        const bool opens = line.find("openat(") != std::string::npos;
        // The patterns are fixed, so callers must extract five.ico into out. A temporary file is
        // told from an output by the dot before its name.
        const bool opensOutput = opens && line.find("\"out/five_") != std::string::npos;
        const bool opensTemporary = opens && line.find("\"out/.five_") != std::string::npos;
        // O_EXCL is tested before O_WRONLY because an exclusive create may carry both flags; the
        // else-if chain counts each open once at most.
        if (opensTemporary && line.find("O_EXCL") != std::string::npos)
            ++calls.exclusiveCreates;
        else if (opensOutput && line.find("O_EXCL") != std::string::npos)
            ++calls.createsOfAnOutputsName;
        else if ((opensOutput || opensTemporary) && line.find("O_WRONLY") != std::string::npos)
            ++calls.otherOpensForWriting;
        // Both names are searched, since "fdatasync(" does not contain "fsync(".
        if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos)
            ++calls.syncs;
        // The bare word matches rename, renameat and renameat2 alike.
        if (line.find("rename") != std::string::npos)
            ++calls.renames;
    }
    return calls;
}

// A new file costs one exclusive create of its own name and the folder one
// sync, no temporary file and no rename; a file replaced with --force goes
// through a synced temporary file and a rename.
TEST_F(ExtractTest, NewFilesAreCreatedOnceAndTheFolderSyncedOnce) {
    if (!hasProgram("strace"))
        GTEST_SKIP() << "strace is not installed";
    std::vector<Bytes> icons;
    // Five different sizes give five different blocks, so a mix-up in the numbering would show:
    // five_4.ico must hold the 64-pixel image.
    for (int size : {16, 24, 32, 48, 64})
        icons.push_back(makeIconFile(size, 32));
    writeFile(path("five.ico"), joinIconFiles(icons));

    const auto fresh = traceExtract(scratch(), {"five.ico", "-o", "out"});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->createsOfAnOutputsName, 5);
    EXPECT_EQ(fresh->exclusiveCreates, 0);
    EXPECT_EQ(fresh->otherOpensForWriting, 0);
    EXPECT_EQ(fresh->syncs, 1);
    EXPECT_EQ(fresh->renames, 0);
    EXPECT_EQ(imageBlockOf(readFile(path("out/five_4.ico")), 0), imageBlockOf(icons[4], 0));

    // With one output removed and four left, the forced run has to take both paths at once: one
    // direct create and four replacements.
    fs::remove(path("out/five_0.ico"));
    const auto replaced = traceExtract(scratch(), {"-f", "five.ico", "-o", "out"});
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->createsOfAnOutputsName, 1); // five_0.ico, made again
    EXPECT_EQ(replaced->exclusiveCreates, 4);       // the four replaced, each atomically
    EXPECT_EQ(replaced->renames, 4);
    // At least one sync for each of the four temporary files and one for the folder; further syncs
    // are allowed.
    EXPECT_GE(replaced->syncs, 4 + 1);
    EXPECT_EQ(imageBlockOf(readFile(path("out/five_0.ico")), 0), imageBlockOf(icons[0], 0));
}

} // namespace
} // namespace clitest
