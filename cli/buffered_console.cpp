/*
 * Both streams of console() write through their own Recorder into one shared list of pieces, so
 * the list itself holds the order in which output and errors alternated. printTo replays that list
 * and leaves it unchanged.
 */
#include "cli/buffered_console.h"

namespace cli {

BufferedConsole::BufferedConsole() = default;

BufferedConsole::Recorder::int_type BufferedConsole::Recorder::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    // No put area is set, so single characters arrive here and are passed on as a text of length
    // one.
    const char character = traits_type::to_char_type(c);
    xsputn(&character, 1);
    return c;
}

std::streamsize BufferedConsole::Recorder::xsputn(const char* text, std::streamsize count) {
    if (count <= 0)
        return 0;
    if (pieces_.empty() || pieces_.back().stream != stream_)
        pieces_.push_back(Piece{stream_, {}});
    pieces_.back().text.append(text, static_cast<std::size_t>(count));
    return count;
}

void BufferedConsole::printTo(const Console& target) const {
    for (const Piece& piece : pieces_) {
        std::ostream& stream = piece.stream == Stream::out ? target.out : target.err;
        stream.write(piece.text.data(), static_cast<std::streamsize>(piece.text.size()));
    }
}

} // namespace cli
