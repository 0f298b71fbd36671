// Preloaded into the tool by the interruption tests: the Nth rename of the
// run sends the process a signal just before it would happen, so that a
// test can cut a run short at the one moment that matters most, with a
// complete temporary file beside its target.
//
//   MORVANE_TEST_RENAME_SIGNAL=<signal number>
//   MORVANE_TEST_RENAME_COUNT=<N, from 1; 1 when not set>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<int> renames{0};

void maybeInterrupt() {
    const char* number = std::getenv("MORVANE_TEST_RENAME_SIGNAL");
    if (number == nullptr)
        return;
    const char* count = std::getenv("MORVANE_TEST_RENAME_COUNT");
    const int wanted = count ? std::atoi(count) : 1;
    if (renames.fetch_add(1) + 1 == wanted)
        ::kill(::getpid(), std::atoi(number));
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int rename(const char* from, const char* to) {
    maybeInterrupt();
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    maybeInterrupt();
    static const auto real =
        next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

} // extern "C"
