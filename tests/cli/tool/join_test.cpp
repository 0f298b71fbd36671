// pack and insert: the library window's save-all layout, read back by
// icotool with the same pixels.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

using JoinTest = CliTest;

// Every block of the inputs, in order.
std::vector<Bytes> blocksOf(const std::vector<Bytes>& files) {
    // The place of a block in this flat list is the image index it must have in a joined file, so
    // files and images are both walked in their given order.
    std::vector<Bytes> blocks;
    for (const Bytes& file : files)
        for (std::size_t k = 0; k < imageCountOf(file); ++k)
            blocks.push_back(imageBlockOf(file, k));
    return blocks;
}

// The layout: header (0, 1, n), n entries, then the blocks back to back,
// each entry's size and offset pointing at its block.
void expectSaveAllLayout(const Bytes& file, const std::vector<Bytes>& blocks) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. Here it stops the
    // header reads below from running past a file shorter than 6 bytes.
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(file[0] | file[1] << 8, 0);
    EXPECT_EQ(file[2] | file[3] << 8, 1);
    ASSERT_EQ(std::size_t(file[4] | file[5] << 8), blocks.size());
    // The first block starts right after the directory: with 3 blocks that is 6 + 16 * 3 = 54.
    std::size_t offset = 6 + 16 * blocks.size();
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        EXPECT_EQ(imageBlockOf(file, k), blocks[k]) << "image " << k;
        // An entry's offset field is the last four of its 16 bytes, so the one of entry 1 sits at
        // 6 + 16 + 12 = 34.
        const std::size_t at = 6 + 16 * k + 12;
        // The top byte is widened before its shift, since as an int a value of 128 or more would
        // run into the sign bit.
        const std::size_t stored =
            file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::size_t{file[at + 3]} << 24;
        EXPECT_EQ(stored, offset) << "image " << k;
        offset += blocks[k].size();
    }
    // The running sum must end exactly at the file's end, which rules out stray bytes after the
    // last block.
    EXPECT_EQ(offset, file.size());
}

// icotool reads image k of both files to the same pixels.
void expectSamePixelsAsInputs(const fs::path& output, const std::vector<fs::path>& inputs,
                              const fs::path& scratch) {
    if (!hasPillow() || !hasProgram("icotool"))
        return;
    // k runs on across all inputs and i starts again for each: after a first input of 3 images,
    // image 0 of the second is compared with image 3 of the output.
    int k = 0;
    for (const fs::path& input : inputs) {
        for (std::size_t i = 0; i < imageCountOf(readFile(input)); ++i, ++k) {
            // Each image gets folders numbered by k. Image 0 of two inputs would otherwise be
            // extracted to the same file name.
            const auto ours = icotoolExtract(output, k, scratch / ("out_" + std::to_string(k)));
            const auto theirs =
                icotoolExtract(input, static_cast<int>(i), scratch / ("in_" + std::to_string(k)));
            ASSERT_TRUE(ours && theirs) << "icotool cannot read image " << k;
            const auto a = readWithPillow(*ours);
            const auto b = readWithPillow(*theirs);
            ASSERT_TRUE(a && b);
            EXPECT_TRUE(samePixels(*a, *b)) << "image " << k;
        }
    }
}

TEST_F(JoinTest, PackKeepsEveryImageInTheGivenOrder) {
    std::vector<fs::path> inputs;
    for (const FixtureFile& fixture : generatedIcons()) {
        writeFile(path(fixture.name), fixture.bytes);
        inputs.push_back(path(fixture.name));
    }
    for (const fs::path& real : realIcoFiles())
        inputs.push_back(real);
    // The arguments and the expected contents are filled in one loop, so both follow the same
    // order of inputs.
    std::vector<std::string> words{"pack", "all.ico"};
    std::vector<Bytes> contents;
    for (const fs::path& input : inputs) {
        words.push_back(input.string());
        contents.push_back(readFile(input));
    }
    const CliRun packed = run(words);
    ASSERT_EQ(packed.status, 0) << packed.err;
    EXPECT_TRUE(packed.out.empty());
    const Bytes output = readFile(path("all.ico"));
    expectSaveAllLayout(output, blocksOf(contents));
    if (hasProgram("icotool")) {
        // icotool counts images from 1, so the index of the last one equals the total number of
        // blocks.
        const std::string listing = icotoolList(path("all.ico"));
        EXPECT_THAT(listing, HasSubstr("--index=" + std::to_string(blocksOf(contents).size())));
    }
    expectSamePixelsAsInputs(path("all.ico"), inputs, path("pixels"));
}

TEST_F(JoinTest, PackRefusesAnExistingOutputUnlessForced) {
    writeFile(path("a.ico"), makeIconFile(16, 32));
    // These three bytes are no icon file. The refused run must leave them as they are, and the
    // forced one replaces them whatever they hold.
    writeFile(path("out.ico"), {'o', 'l', 'd'});
    const CliRun refused = run({"pack", "out.ico", "a.ico"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "morvane-cli: out.ico: already exists (use --force to replace it)\n");
    EXPECT_EQ(readFile(path("out.ico")), (Bytes{'o', 'l', 'd'}));
    // The same input given twice is not merged: both copies count, which makes 2 images.
    const CliRun forced = run({"pack", "--force", "out.ico", "a.ico", "a.ico"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(imageCountOf(readFile(path("out.ico"))), 2u);
}

TEST_F(JoinTest, InsertPutsTheIconInFrontOfTheTargetsImages) {
    std::vector<fs::path> targets{path("several.ico")};
    writeFile(targets[0], generatedIcons().back().bytes);
    for (const fs::path& real : realIcoFiles()) {
        // Insert rewrites its target, so real icons are copied first. The list already holds one
        // target, so the copies are numbered from 1 and no two share a name.
        targets.push_back(path("real_" + std::to_string(targets.size()) + ".ico"));
        fs::copy_file(real, targets.back());
    }
    writeFile(path("icon.ico"), makeIconFile(48, 32));
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        const Bytes before = readFile(target);
        const auto namesBefore = listTree(scratch());
        const CliRun inserted = run({"insert", target.string(), "icon.ico"});
        ASSERT_EQ(inserted.status, 0) << inserted.err;
        // The new file took the target's place; nothing else is left.
        EXPECT_EQ(listTree(scratch()), namesBefore);
        expectSaveAllLayout(readFile(target), blocksOf({readFile(path("icon.ico")), before}));
        // The target's old content is written out again because icotool needs a file to read, and
        // the target itself now holds the joined images.
        fs::path original = path("original.ico");
        writeFile(original, before);
        expectSamePixelsAsInputs(target, {path("icon.ico"), original}, path("pixels"));
        fs::remove(original);
        // The next target numbers its folders from 0 again, so a picture left here could be taken
        // for one of its own.
        fs::remove_all(path("pixels"));
    }
}

TEST_F(JoinTest, InsertOfAMultiImageIconKeepsAllOfItsImagesFirst) {
    writeFile(path("target.ico"), makeIconFile(16, 4));
    writeFile(path("icon.ico"), joinIconFiles({makeIconFile(32, 32), makeIconFile(24, 24)}));
    const CliRun inserted = run({"insert", "target.ico", "icon.ico"});
    ASSERT_EQ(inserted.status, 0) << inserted.err;
    // The icon's two images keep their own order and the target's single one moves to index 2.
    expectSaveAllLayout(readFile(path("target.ico")), {imageBlockOf(makeIconFile(32, 32), 0),
                                                       imageBlockOf(makeIconFile(24, 24), 0),
                                                       imageBlockOf(makeIconFile(16, 4), 0)});
}

} // namespace
} // namespace clitest
