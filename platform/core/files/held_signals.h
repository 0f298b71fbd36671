#pragma once
// Holds back every signal that can be held on this thread for as long as it
// lives, so that a handler cannot run between two steps that belong
// together (a create and the note of it, a truncate and the write); a
// signal that arrives meanwhile is handled once it ends.

#include <csignal>
#include <pthread.h>

namespace platform::files {

class HeldSignals {
public:
    HeldSignals() {
        sigset_t all;
        sigfillset(&all);
        held_ = ::pthread_sigmask(SIG_BLOCK, &all, &previous_) == 0;
    }
    ~HeldSignals() {
        if (held_)
            ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous_{};
    bool held_ = false;
};

} // namespace platform::files
