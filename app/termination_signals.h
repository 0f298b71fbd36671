#pragma once
// The program asked to end by a signal (SIGTERM from a session manager or
// kill, SIGHUP from a closed terminal or session, SIGINT from Ctrl-C) ends
// as if its window were closed: the handler only writes the signal's number
// into a pipe; the event loop hears of it there and quits every loop it
// runs (modal windows give up as if cancelled), the caller closes the main
// window, which empties the working folder, and then ends the process by
// the same signal, as its parent expects. A signal the program was started
// with ignored (nohup) stays ignored.

#include <QObject>

#include <array>

class QSocketNotifier;

namespace app {

class TerminationSignals final : public QObject {
public:
    // Needs the application object; there is one of these at a time.
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signal that ended the event loop; 0 when none did.
    int received() const { return received_; }

    // When a signal ended the loop: ends the process by it (after the
    // caller has cleaned up). Otherwise nothing.
    void endByReceivedSignal() const;

private:
    void readSignal();

    std::array<int, 2> pipe_{-1, -1};
    QSocketNotifier* notifier_ = nullptr; // a child of this object
    int received_ = 0;
};

} // namespace app
