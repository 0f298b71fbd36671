// Preloaded into the tool by the interruption tests: the Nth rename of the
// run sends the process a signal just before it would happen, so that a
// test can cut a run short at the one moment that matters most, with a
// complete temporary file beside its target. With MORVANE_TEST_AT_WRITE set
// it is the Nth gathered write instead, when a new file made under its own
// name is still empty.
//
//   MORVANE_TEST_RENAME_SIGNAL=<signal number>
//   MORVANE_TEST_RENAME_COUNT=<N, from 1; 1 when not set>
//   MORVANE_TEST_AT_WRITE=1

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<int> calls{0};

enum class Call { rename, write };

void maybeInterrupt(Call call) {
    const char* number = std::getenv("MORVANE_TEST_RENAME_SIGNAL");
    if (number == nullptr)
        return;
    const Call wanted = std::getenv("MORVANE_TEST_AT_WRITE") ? Call::write : Call::rename;
    if (call != wanted)
        return;
    const char* count = std::getenv("MORVANE_TEST_RENAME_COUNT");
    const int nth = count ? std::atoi(count) : 1;
    if (calls.fetch_add(1) + 1 == nth)
        ::kill(::getpid(), std::atoi(number));
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int rename(const char* from, const char* to) {
    maybeInterrupt(Call::rename);
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    maybeInterrupt(Call::rename);
    static const auto real =
        next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

ssize_t writev(int fd, const struct iovec* vectors, int count) {
    maybeInterrupt(Call::write);
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, vectors, count);
}

} // extern "C"
