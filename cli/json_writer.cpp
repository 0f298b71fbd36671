/*
 * Writes JSON straight to a stream as the calls come, keeping only a stack of the open arrays and
 * objects. Each key and value goes through beforeValue, which decides on the comma, the line break
 * and the indentation from the innermost level and from afterKey_. Begin and end calls must pair
 * up, and inside an object each value needs its key first; neither is checked here. Strings and
 * keys pass through jsonEscape.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace cli {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// when it is not one (a stray continuation byte, a cut-short sequence, an
// overlong form, a surrogate, a value past U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text) {
    // char may be signed, so bytes are compared as unsigned values.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80; // the range of the second byte
    unsigned high = 0xBF;
    if (lead < 0x80)
        return 1;
    // 80 to BF are continuation bytes, and C0 and C1 could only start overlong forms, so a lead
    // byte of two starts at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by less than 90 would spell a value that fits in three bytes.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so byte(1) is not read past the end of a cut-short text.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string jsonEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 2);
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // File names are bytes; JSON text is UTF-8. A byte that starts
            // no valid sequence becomes U+FFFD, so the output stays JSON.
            const std::size_t length = utf8SequenceLength(text.substr(at));
            if (length == 0) {
                escaped += "\\ufffd";
                ++at;
            } else {
                escaped += text.substr(at, length);
                at += length;
            }
            continue;
        }
        ++at;
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                escaped += buffer;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

JsonWriter JsonWriter::forArrayElement(std::ostream& out, std::size_t index) {
    JsonWriter writer(out);
    // The writer starts one level deep, as if inside the array: element 0 gets no comma, element 2
    // gets one. That level is not closed here, so ending the element's object adds no final line
    // break.
    writer.levels_.push_back(Level{index == 0});
    return writer;
}

void JsonWriter::markFilled() {
    // Without this, endArray would take the array for empty and put its bracket right after the
    // last element.
    if (!levels_.empty())
        levels_.back().first = false;
}

void JsonWriter::newline() {
    out_ << '\n' << std::string(2 * levels_.size(), ' ');
}

void JsonWriter::beforeValue() {
    // The key has already written the comma and the indentation, so its value stays on the same
    // line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    if (!levels_.back().first)
        out_ << ',';
    levels_.back().first = false;
    newline();
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ << '{';
    levels_.push_back({});
}

void JsonWriter::endObject() {
    // Read before the level is popped. An empty object comes out as {} on one line; otherwise the
    // brace gets a line of its own, indented like the line that opened it.
    const bool empty = levels_.back().first;
    levels_.pop_back();
    if (!empty)
        newline();
    out_ << '}';
    // The outermost value is closed, so the text ends with a line break.
    if (levels_.empty())
        out_ << '\n';
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ << '[';
    levels_.push_back({});
}

void JsonWriter::endArray() {
    const bool empty = levels_.back().first;
    levels_.pop_back();
    if (!empty)
        newline();
    out_ << ']';
    if (levels_.empty())
        out_ << '\n';
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ << '"' << jsonEscape(name) << "\": ";
    // Set last, because beforeValue above would otherwise take the key itself for a value and
    // leave out its separator.
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ << '"' << jsonEscape(text) << '"';
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ << number;
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ << (flag ? "true" : "false");
}

void JsonWriter::null() {
    beforeValue();
    out_ << "null";
}

} // namespace cli
