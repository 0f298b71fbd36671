/*
 * Turns termination signals into an ordinary exit of the event loop, through a pipe that a socket
 * notifier watches. The handler reaches the pipe through gWriteEnd, which is set before the
 * handlers are installed and cleared after they are taken back.
 */
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's writing end, for the handler: set while a TerminationSignals
// lives.
volatile sig_atomic_t gWriteEnd = -1;

extern "C" void noteSignal(int number) {
    // The handler may interrupt code that is about to look at errno, and write() can change it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (gWriteEnd >= 0)
        [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals() {
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the loop in readSignal
    // ends once the pipe is empty. Without a pipe no handler is installed.
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    gWriteEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        struct sigaction previous {};
        ::sigaction(number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int number : kSignals) {
        struct sigaction current {};
        ::sigaction(number, nullptr, &current);
        if (current.sa_handler == noteSignal)
            ::signal(number, SIG_DFL);
    }
    gWriteEnd = -1;
    for (const int end : pipe_)
        if (end >= 0)
            ::close(end);
}

void TerminationSignals::readSignal() {
    unsigned char byte = 0;
    // Empties the pipe but keeps the first signal only: SIGTERM followed by SIGINT stays 15, and
    // the loop exits with 143.
    while (::read(pipe_[0], &byte, 1) == 1)
        if (received_ == 0)
            received_ = byte;
    if (received_ != 0)
        QCoreApplication::exit(128 + received_);
}

void TerminationSignals::endByReceivedSignal() const {
    if (received_ == 0)
        return;
    ::signal(received_, SIG_DFL);
    ::raise(received_);
}

} // namespace app
