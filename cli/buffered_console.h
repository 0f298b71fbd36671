#pragma once
// A console whose output is kept in memory, standard output and standard
// error in the order they were written, to be printed later in one piece.

#include "cli/console.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace cli {

class BufferedConsole {
public:
    BufferedConsole();
    BufferedConsole(const BufferedConsole&) = delete;
    BufferedConsole& operator=(const BufferedConsole&) = delete;

    const Console& console() const { return console_; }
    // Writes what was kept to target, each piece to the stream it was
    // written to, in the order written.
    void printTo(const Console& target) const;

private:
    enum class Stream { out, err };
    struct Piece {
        Stream stream;
        std::string text;
    };

    // Appends every character written to the pieces, joined to the last
    // one when that went to the same stream.
    class Recorder : public std::streambuf {
    public:
        Recorder(std::vector<Piece>& pieces, Stream stream) : pieces_(pieces), stream_(stream) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

    private:
        std::vector<Piece>& pieces_;
        Stream stream_;
    };

    std::vector<Piece> pieces_;
    Recorder outRecorder_{pieces_, Stream::out};
    Recorder errRecorder_{pieces_, Stream::err};
    std::ostream out_{&outRecorder_};
    std::ostream err_{&errRecorder_};
    Console console_{out_, err_};
};

} // namespace cli
