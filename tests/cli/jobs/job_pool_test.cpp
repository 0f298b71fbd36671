// The job pool: output in the order of the items whatever order they end
// in, the highest status, an exception thrown again in its place, and the
// --jobs values.

#include "cli/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using cli::Console;

struct Capture {
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err};
};

// What item i writes: a line on each stream, the second out line after the
// err line, so the pieces of one item interleave.
int writeLines(const Console& console, std::size_t i) {
    console.out << "out " << i << '\n';
    console.err << "err " << i << '\n';
    console.out << "more " << i << '\n';
    return 0;
}

std::string expectedOut(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "out " + std::to_string(i) + "\nmore " + std::to_string(i) + "\n";
    return text;
}

std::string expectedErr(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "err " + std::to_string(i) + "\n";
    return text;
}

// Every item waits until the one after it has ended, so they end last
// first; the output still comes in the items' order.
TEST(JobPool, ItemsThatEndLastFirstAreStillPrintedInOrder) {
    constexpr std::size_t kCount = 8;
    Capture capture;
    std::atomic<std::size_t> lowestEnded{kCount};
    std::vector<std::thread::id> threads(kCount);
    const int status = cli::runJobs(capture.console, kCount, kCount, [&](const Console& console, std::size_t i) {
        while (lowestEnded.load() != i + 1)
            std::this_thread::yield();
        threads[i] = std::this_thread::get_id();
        writeLines(console, i);
        lowestEnded = i;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(capture.out.str(), expectedOut(kCount));
    EXPECT_EQ(capture.err.str(), expectedErr(kCount));
    for (const auto& id : threads)
        EXPECT_NE(id, std::this_thread::get_id()); // each on a worker
}

// The pieces reach one stream in the order they were written, as a
// terminal that shows both would show them.
TEST(JobPool, OutAndErrKeepTheirOrderOnOneStream) {
    std::ostringstream both;
    const Console console{both, both};
    cli::runJobs(console, 3, 4, writeLines);
    EXPECT_EQ(both.str(), "out 0\nerr 0\nmore 0\nout 1\nerr 1\nmore 1\nout 2\nerr 2\nmore 2\n");
}

TEST(JobPool, StatusIsTheHighestOfTheItems) {
    const std::vector<int> statuses{0, 1, 0, 2, 1, 0};
    for (const unsigned jobs : {1u, 3u, 16u}) {
        Capture capture;
        EXPECT_EQ(cli::runJobs(capture.console, statuses.size(), jobs,
                               [&](const Console&, std::size_t i) { return statuses[i]; }),
                  2)
            << jobs << " jobs";
    }
    Capture none;
    EXPECT_EQ(cli::runJobs(none.console, 0, 4, writeLines), 0);
    EXPECT_EQ(none.out.str(), "");
}

// With one job the items run on the calling thread, each one's output
// on the console before the next starts.
TEST(JobPool, OneJobWritesStraightThrough) {
    Capture capture;
    std::vector<std::string> seenBefore;
    cli::runJobs(capture.console, 3, 1, [&](const Console& console, std::size_t i) {
        seenBefore.push_back(capture.out.str());
        EXPECT_EQ(&console.out, &capture.console.out);
        return writeLines(console, i);
    });
    EXPECT_EQ(seenBefore, (std::vector<std::string>{"", expectedOut(1), expectedOut(2)}));
}

// Running out of memory in one item ends the run there: the items before
// it are printed, it is thrown again, and the rest do not start.
TEST(JobPool, AnExceptionIsThrownAgainInItsPlace) {
    constexpr std::size_t kCount = 200;
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        Capture capture;
        std::atomic<std::size_t> started{0};
        const auto item = [&](const Console& console, std::size_t i) {
            ++started;
            writeLines(console, i);
            if (i == 3)
                throw std::bad_alloc();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 0;
        };
        EXPECT_THROW(cli::runJobs(capture.console, kCount, jobs, item), std::bad_alloc);
        EXPECT_EQ(capture.out.str(), expectedOut(4));
        EXPECT_EQ(capture.err.str(), expectedErr(4));
        EXPECT_LT(started.load(), 4 + 2 * jobs);
    }
}

struct JobsCase {
    std::vector<std::string> words;
    std::optional<unsigned> jobs;
};

TEST(JobPool, JobsValues) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::vector<JobsCase> cases{
        {{}, cores},
        {{"--jobs", "1"}, 1u},
        {{"-j8"}, 8u},
        {{"--jobs=1024"}, 1024u},
        {{"--jobs", "3", "--jobs", "5"}, 5u},
        {{"--jobs", "0"}, std::nullopt},
        {{"--jobs", "-2"}, std::nullopt},
        {{"--jobs", "+2"}, std::nullopt},
        {{"--jobs", "two"}, std::nullopt},
        {{"--jobs", "4x"}, std::nullopt},
        {{"--jobs", "2.5"}, std::nullopt},
        {{"--jobs="}, std::nullopt},
        {{"--jobs", "1025"}, std::nullopt},
        {{"--jobs", "99999999999999999999"}, std::nullopt},
    };
    const std::vector<cli::OptionSpec> options{cli::jobsOption()};
    for (const JobsCase& c : cases) {
        const auto parsed = cli::parseArguments(c.words, options);
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(cli::jobsOf(*parsed), c.jobs) << testing::PrintToString(c.words);
    }
}

} // namespace
