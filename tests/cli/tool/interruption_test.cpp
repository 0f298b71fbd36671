// Runs cut short by a signal at the worst moment, just before an output's
// temporary file takes its name, the moment a new file made under its own
// name is created, or while it is still empty: nothing of the run stays behind (neither that file
// nor the work folder), the outputs already finished stay whole, a target
// being replaced stays as it was, and the run ends by the signal. A run
// killed outright is cleaned up after by the next one.

#include "tests/cli/tool/fixtures.h"
#include "tests/support/shell.h"

#include <csignal>
#include <cstdlib>
#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;

// Every entry of folder whose name marks it as a temporary file.
std::vector<std::string> temporaryFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : listTree(folder))
        if (fs::path(name).filename().string().ends_with(".tmp"))
            names.push_back(name);
    return names;
}

// The sanitizer options the test was given, ready for one more.
std::string sanitizerOptions() {
    const char* given = std::getenv("ASAN_OPTIONS");
    return given && *given ? std::string(given) + ":" : std::string();
}

enum class At { rename, write, open };

std::vector<std::string> interruptAt(int signal, int nth, At at = At::rename) {
    std::vector<std::string> environment = {
        "LD_PRELOAD=" MORVANE_RENAME_INTERRUPTER,
        "MORVANE_TEST_RENAME_SIGNAL=" + std::to_string(signal),
        "MORVANE_TEST_RENAME_COUNT=" + std::to_string(nth),
        // The sanitizer's runtime does not come first with a preload.
        "ASAN_OPTIONS=" + sanitizerOptions() + "verify_asan_link_order=0"};
    if (at == At::write)
        environment.push_back("MORVANE_TEST_AT_WRITE=1");
    if (at == At::open)
        environment.push_back("MORVANE_TEST_AT_OPEN=1");
    return environment;
}

struct InterruptCase {
    const char* name;
    int signal;
    At at;
    int nth; // the rename or write cut short, from 1
    std::vector<std::string> arguments;
    std::vector<std::string> finished; // outputs that must be there, whole
    std::vector<std::string> absent;   // names that must not be there
};

class InterruptionTest : public CliTest {
protected:
    // A fresh scratch folder with the files every case starts from.
    void makeScene() {
        fs::remove_all(scratch());
        fs::create_directories(scratch());
        writeFile(path("a.ico"), makeIconFile(32, 32));
        writeFile(path("three.ico"), joinIconFiles({makeIconFile(16, 32), makeIconFile(24, 32),
                                                    makeIconFile(32, 32)}));
        writeFile(path("target.ico"), target_);
        fs::create_directories(path("out"));
        fs::create_directories(path("forced"));
        writeFile(path("forced/three_1.ico"), target_); // replaced by extract --force
    }
    const Bytes& target() const { return target_; }

private:
    const Bytes target_ = makeIconFile(16, 8);
};

TEST_F(InterruptionTest, ASignalAtTheWorstMomentLeavesNothingOfTheRun) {
    const std::vector<InterruptCase> cases = {
        {"Ctrl-C in extract's second file", SIGINT, At::write, 2,
         {"extract", "three.ico", "-o", "out"}, {"out/three_0.ico"},
         {"out/three_1.ico", "out/three_2.ico"}},
        {"Ctrl-C as extract's second file is created", SIGINT, At::open, 2,
         {"extract", "three.ico", "-o", "out"}, {"out/three_0.ico"},
         {"out/three_1.ico", "out/three_2.ico"}},
        {"SIGTERM as extract --png creates its first file", SIGTERM, At::open, 1,
         {"extract", "--png", "three.ico", "-o", "out"}, {}, {"out/three_0.png"}},
        {"SIGTERM in extract --png", SIGTERM, At::write, 1,
         {"extract", "--png", "three.ico", "-o", "out"}, {}, {"out/three_0.png"}},
        {"SIGTERM in extract --force replacing", SIGTERM, At::rename, 1,
         {"extract", "-f", "three.ico", "-o", "forced"}, {"forced/three_0.ico"}, {}},
        // A new output is made under its own name: cut short, it goes.
        {"SIGHUP in pack", SIGHUP, At::write, 1, {"pack", "new.ico", "a.ico"}, {}, {"new.ico"}},
        {"SIGHUP in pack --force replacing", SIGHUP, At::rename, 1,
         {"pack", "-f", "target.ico", "a.ico"}, {}, {}},
        {"SIGTERM in insert", SIGTERM, At::rename, 1, {"insert", "target.ico", "a.ico"}, {}, {}},
        {"SIGINT in topng", SIGINT, At::write, 1, {"topng", "a.ico", "a.png"}, {}, {"a.png"}},
    };
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeScene();
        const CliRun result = runInterrupted(interruptAt(c.signal, c.nth, c.at), c.arguments);
        EXPECT_EQ(result.status, 128 + c.signal) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_THAT(temporaryFilesIn(scratch()), testing::IsEmpty());
        EXPECT_THAT(listTree(temporary()), testing::IsEmpty());
        for (const std::string& name : c.finished)
            EXPECT_EQ(imageCountOf(readFile(path(name))), 1u) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(fs::exists(path(name))) << name;
        // What was to be replaced is as it was.
        EXPECT_EQ(readFile(path("target.ico")), target());
        if (std::string(c.name).find("--force") != std::string::npos) {
            EXPECT_EQ(readFile(path("forced/three_1.ico")), target());
        }
    }
}

TEST_F(InterruptionTest, WhatAKilledRunLeftIsRemovedByTheNextRun) {
    struct KillCase {
        const char* name;
        std::vector<std::string> arguments;
        std::string folder; // where its temporary file is left
    };
    const std::vector<KillCase> cases = {
        {"insert", {"insert", "target.ico", "a.ico"}, "."},
        {"extract --force", {"extract", "-f", "three.ico", "-o", "forced"}, "forced"},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeScene();
        const CliRun killed = runInterrupted(interruptAt(SIGKILL, 1), c.arguments);
        EXPECT_EQ(killed.status, 128 + SIGKILL);
        // A kill cannot be handled: the complete temporary file and the run's
        // work folder stay until the next run.
        const auto left = temporaryFilesIn(scratch() / c.folder);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_GT(fs::file_size(scratch() / c.folder / left.front()), 0u);
        EXPECT_EQ(listTree(temporary()).size(), 2u); // the folder and its journal
        EXPECT_EQ(readFile(path("target.ico")), target());

        // The next run that writes a temporary file (one that replaces a
        // file) sweeps; the runner checks the temporary folder too.
        writeFile(path("replaced.png"), {1});
        const CliRun next = run({"topng", "--force", "a.ico", "replaced.png"});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_THAT(temporaryFilesIn(scratch()), testing::IsEmpty());
    }
}

// A closed standard output ends the run: no message, nothing left behind,
// and no more files written once the reader has gone.
TEST_F(InterruptionTest, AClosedStandardOutputEndsTheRunQuietly) {
    // Long names make the list of files far larger than a pipe holds.
    const std::string source(180, 's');
    std::vector<Bytes> images(400, makeIconFile(16, 4));
    writeFile(path(source + ".ico"), joinIconFiles(images));
    const std::string line =
        "( " + test_support::shellQuoted(MORVANE_CLI) + " extract " + source +
        ".ico -o out 2>err.txt; echo $? > status.txt ) | head -n 1 > first.txt";
    const CliRun result = runShell(line);
    EXPECT_EQ(result.status, 0) << result.err;
    const Bytes status = readFile(path("status.txt"));
    EXPECT_EQ(std::string(status.begin(), status.end()), std::to_string(128 + SIGPIPE) + "\n");
    EXPECT_TRUE(readFile(path("err.txt")).empty());
    const Bytes first = readFile(path("first.txt"));
    EXPECT_EQ(std::string(first.begin(), first.end()), "out/" + source + "_0.ico\n");
    EXPECT_THAT(temporaryFilesIn(path("out")), testing::IsEmpty());
    const std::size_t written = listTree(path("out")).size();
    EXPECT_GE(written, 1u);
    EXPECT_LT(written, images.size());
}

} // namespace
} // namespace clitest
