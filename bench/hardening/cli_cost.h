#pragma once
// What one run of morvane-cli costs, as the hardening benches measure it:
// wall time, peak memory and the bytes it wrote, and its exit status.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct CliCost {
    double milliseconds = 0;
    double peakMegabytes = 0;
    std::uintmax_t bytesWritten = 0;
    int status = 0;
};

// One run of cli with words in folder, which holds its inputs: folder is its
// current folder and folder/tmp its temporary one. Timed from the start to
// the end; the peak memory as /usr/bin/time reports it, which starts the
// tool from a small process of its own (a child of this process would
// count the pages this one holds); the bytes written, what the run added
// below folder. Its output goes nowhere.
CliCost runCli(const std::string& cli, const std::vector<std::string>& words,
               const std::filesystem::path& folder);

// The run of the median time of rounds runs.
CliCost medianOf(int rounds, const std::function<CliCost()>& run);

} // namespace bench
