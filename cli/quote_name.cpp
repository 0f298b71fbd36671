#include "cli/quote_name.h"

#include <cstdint>
#include <vector>

namespace cli {

namespace {

// One piece of the name: a character kept as it is (one byte, or a whole
// printable UTF-8 sequence), or one byte that has to be escaped.
struct Piece {
    std::string_view text;
    bool escaped = false;
};

// Length of the well-formed UTF-8 sequence that starts at at, 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short).
std::size_t utf8Length(std::string_view name, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(name[at + k]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > name.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

// Code points that print nothing visible on a line of their own: the C1
// controls and the line and paragraph separators.
bool printableBeyondAscii(char32_t code) {
    return !(code >= 0x80 && code <= 0x9F) && code != 0x2028 && code != 0x2029;
}

std::vector<Piece> piecesOf(std::string_view name) {
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<std::uint8_t>(name[at]);
        if (byte < 0x80) {
            pieces.push_back({name.substr(at, 1), byte < 0x20 || byte == 0x7F});
            ++at;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = utf8Length(name, at, code);
        if (length > 0 && printableBeyondAscii(code)) {
            pieces.push_back({name.substr(at, length), false});
            at += length;
            continue;
        }
        // Each byte of a sequence that is broken or does not print on its own.
        const std::size_t bytes = length > 0 ? length : 1;
        for (std::size_t k = 0; k < bytes; ++k)
            pieces.push_back({name.substr(at + k, 1), true});
        at += bytes;
    }
    return pieces;
}

// Whether the character makes a name need quotes in a shell.
bool needsQuotes(const Piece& piece, std::size_t position, std::size_t count) {
    if (piece.escaped)
        return true;
    if (piece.text.size() > 1)
        return false;
    switch (piece.text[0]) {
    case ' ': case '!': case '"': case '$': case '&': case '\'': case '(': case ')':
    case '*': case ';': case '<': case '=': case '>': case '?': case '[': case '\\':
    case '^': case '`': case '|':
        return true;
    case '#': case '~': // a comment or the home folder only at the start
        return position == 0;
    case '{': case '}': // a brace group only alone
        return count == 1;
    default:
        return false;
    }
}

// Whether the character reads the same inside double quotes as in single
// ones and needs no escape there.
bool sameInDoubleQuotes(const Piece& piece) {
    if (piece.escaped)
        return false;
    if (piece.text.size() > 1)
        return true;
    const char c = piece.text[0];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case ' ': case '\'': case '%': case '+': case ',': case '-': case '.': case '/':
    case ':': case '@': case ']': case '_':
        return true;
    default:
        return false;
    }
}

// The escape of one byte inside $'...'.
std::string escapeOf(char c) {
    switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\v': return "\\v";
    default: break;
    }
    const auto byte = static_cast<std::uint8_t>(c);
    std::string octal = "\\000";
    octal[1] = static_cast<char>('0' + (byte >> 6));
    octal[2] = static_cast<char>('0' + ((byte >> 3) & 7));
    octal[3] = static_cast<char>('0' + (byte & 7));
    return octal;
}

} // namespace

std::string quoteName(std::string_view name) {
    if (name.empty())
        return "''";
    const std::vector<Piece> pieces = piecesOf(name);
    bool quote = false;
    bool singleQuote = false;
    bool doubleQuotesFit = true;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        quote = quote || needsQuotes(pieces[k], k, pieces.size());
        singleQuote = singleQuote || pieces[k].text == "'";
        doubleQuotesFit = doubleQuotesFit && sameInDoubleQuotes(pieces[k]);
    }
    if (!quote)
        return std::string(name);
    if (singleQuote && doubleQuotesFit)
        return "\"" + std::string(name) + "\"";

    // Single quotes throughout; a single quote is ended, escaped and
    // begun again ('\''), and a run of escaped bytes steps out into $'...'.
    std::string quoted = "'";
    bool inEscapes = false;
    for (const Piece& piece : pieces) {
        if (piece.escaped) {
            if (!inEscapes)
                quoted += "'$'";
            inEscapes = true;
            quoted += escapeOf(piece.text[0]);
            continue;
        }
        if (piece.text == "'") {
            quoted += "'\\''";
            inEscapes = false;
            continue;
        }
        if (inEscapes)
            quoted += "''";
        inEscapes = false;
        quoted += piece.text;
    }
    quoted += '\'';
    return quoted;
}

} // namespace cli
