// Preloaded into the tool by the interruption tests: the Nth rename of the
// run sends the process a signal just before it would happen, so that a
// test can cut a run short at the one moment that matters most, with a
// complete temporary file beside its target. With MORVANE_TEST_AT_WRITE set
// it is the Nth gathered write instead, when a new file made under its own
// name is still empty. With MORVANE_TEST_AT_OPEN set it is the Nth
// exclusive create of an output (an ".ico", ".png" or ".bmp" name), the signal sent
// the moment the create has made the file.
//
//   MORVANE_TEST_RENAME_SIGNAL=<signal number>
//   MORVANE_TEST_RENAME_COUNT=<N, from 1; 1 when not set>
//   MORVANE_TEST_AT_WRITE=1
//   MORVANE_TEST_AT_OPEN=1
//
// MORVANE_TEST_RENAME_DELAY_MS=<ms> instead holds every rename back that
// long, and MORVANE_TEST_OPEN_DELAY_MS=<ms> every exclusive create of an
// output, so that another process can take the name meanwhile.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<int> calls{0};

enum class Call { rename, write, open };

void maybeDelay() {
    if (const char* delay = std::getenv("MORVANE_TEST_RENAME_DELAY_MS"))
        ::usleep(static_cast<useconds_t>(std::atoi(delay)) * 1000);
}

void maybeInterrupt(Call call) {
    const char* number = std::getenv("MORVANE_TEST_RENAME_SIGNAL");
    if (number == nullptr)
        return;
    const Call wanted = std::getenv("MORVANE_TEST_AT_OPEN")    ? Call::open
                        : std::getenv("MORVANE_TEST_AT_WRITE") ? Call::write
                                                               : Call::rename;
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

bool isOutputName(const char* path) {
    const std::size_t length = std::strlen(path);
    return length > 4 && (std::strcmp(path + length - 4, ".ico") == 0 ||
                          std::strcmp(path + length - 4, ".png") == 0 ||
                          std::strcmp(path + length - 4, ".bmp") == 0);
}

int openAndMaybeInterrupt(const char* name, const char* path, int flags, mode_t mode) {
    const auto real = next<int (*)(const char*, int, ...)>(name);
    const char* delay = std::getenv("MORVANE_TEST_OPEN_DELAY_MS");
    if (delay && (flags & O_CREAT) && (flags & O_EXCL) && isOutputName(path))
        ::usleep(static_cast<useconds_t>(std::atoi(delay)) * 1000);
    const int fd = real(path, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_EXCL) && isOutputName(path))
        maybeInterrupt(Call::open);
    return fd;
}

mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAndMaybeInterrupt("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAndMaybeInterrupt("open64", path, flags, mode);
}


int rename(const char* from, const char* to) {
    maybeDelay();
    maybeInterrupt(Call::rename);
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    maybeDelay();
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
