#pragma once
// Independent items of one command (the pictures of create -o, the files
// of info) spread over threads. Each item writes to a console of its own;
// what it wrote reaches the real console in the order of the items, as
// soon as it and every item before it are done, so the output is the
// same as one run after the other.

#include "cli/arguments.h"
#include "cli/console.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace cli {

// The option, and its value: the number of cores when absent (at least
// 1); nullopt for anything but a whole number from 1 to kMaxJobs.
inline constexpr unsigned kMaxJobs = 1024;
OptionSpec jobsOption();
std::optional<unsigned> jobsOf(const ParsedArguments& arguments);

// One item: writes to console and gives back its exit status. Items share
// no mutable state.
using JobItem = std::function<int(const Console& console, std::size_t index)>;

// Runs item for every index below count on up to jobs threads (one item
// or one job: on this thread, straight to console) and gives back the
// highest status. An exception that leaves an item is thrown again here
// after the output of the items before it, and no item starts after it.
int runJobs(const Console& console, std::size_t count, unsigned jobs, const JobItem& item);

} // namespace cli
