/*
 * Runs the items of a command on several threads while keeping the output in item order. Workers
 * take the next free index and write to that item's slot; the calling thread waits for the slots
 * from first to last and prints each one. The mutex and condition variable hand a finished slot
 * over, and an atomic flag keeps workers from taking more items after an exception. With one job
 * or one item no pool is made.
 */
#include "cli/job_pool.h"

#include "cli/buffered_console.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

namespace {

// What one item left: its output, its status, and whether it is done.
struct Slot {
    BufferedConsole output;
    int status = kExitSuccess;
    std::exception_ptr thrown;
    bool done = false; // guarded by the pool's mutex
};

class Pool {
public:
    // item is held by reference and has to outlive the pool.
    Pool(std::size_t count, const JobItem& item)
        : count_(count), item_(item), slots_(std::make_unique<Slot[]>(count)) {}

    int run(const Console& console, unsigned jobs) {
        // Local to run, so that the threads are joined on each way out, before the slots and the
        // mutex they use are destroyed.
        std::vector<std::jthread> workers;
        const std::size_t threads = std::min<std::size_t>(jobs, count_);
        workers.reserve(threads);
        for (std::size_t i = 0; i < threads; ++i) {
            try {
                workers.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones made do the work
            }
        }
        // Not even one thread could be made, so the calling thread does all the items first and
        // prints afterwards.
        if (workers.empty())
            work();
        int status = kExitSuccess;
        for (std::size_t i = 0; i < count_; ++i) {
            Slot& slot = waitFor(i);
            slot.output.printTo(console);
            if (slot.thrown) {
                // Set before the rethrow so that joining waits just for items already begun.
                stop_ = true;
                std::rethrow_exception(slot.thrown); // the workers are joined on the way out
            }
            status = std::max(status, slot.status);
        }
        return status;
    }

private:
    void work() {
        while (!stop_) {
            // The atomic increment gives each index to one worker. Indexes are handed out in
            // rising order and a taken one is always finished, so when item 5 throws, items 0 to 4
            // still become done and run cannot wait for ever on its way to 5.
            const std::size_t i = next_++;
            if (i >= count_)
                return;
            Slot& slot = slots_[i];
            try {
                slot.status = item_(slot.output.console(), i);
            } catch (...) {
                // An exception leaving a thread function would end the program, so it is kept for
                // run to throw again.
                slot.thrown = std::current_exception();
                stop_ = true;
            }
            {
                // Setting done under the mutex keeps the waiting thread from missing the wake-up,
                // and makes the status and output written before it visible there.
                const std::lock_guard lock(mutex_);
                slot.done = true;
            }
            finished_.notify_all();
        }
    }

    Slot& waitFor(std::size_t i) {
        std::unique_lock lock(mutex_);
        // The condition covers a slot finished before the wait began as well as spurious wake-ups.
        finished_.wait(lock, [&] { return slots_[i].done; });
        return slots_[i];
    }

    const std::size_t count_;
    const JobItem& item_;
    const std::unique_ptr<Slot[]> slots_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
};

} // namespace

OptionSpec jobsOption() {
    return OptionSpec{"jobs", 'j', true, "N",
                      "work on N pictures or files at once (default: the number of cores)"};
}

std::optional<unsigned> jobsOf(const ParsedArguments& arguments) {
    const auto text = arguments.value("jobs");
    if (!text)
        return std::max(1u, std::thread::hardware_concurrency());
    unsigned jobs = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, jobs);
    if (text->empty() || error != std::errc{} || stop != end || jobs < 1 || jobs > kMaxJobs)
        return std::nullopt;
    return jobs;
}

int runJobs(const Console& console, std::size_t count, unsigned jobs, const JobItem& item) {
    // Exceptions pass straight through here, and a count of 0 gives kExitSuccess.
    if (jobs <= 1 || count <= 1) {
        int status = kExitSuccess;
        for (std::size_t i = 0; i < count; ++i)
            status = std::max(status, item(console, i));
        return status;
    }
    Pool pool(count, item);
    return pool.run(console, jobs);
}

} // namespace cli
