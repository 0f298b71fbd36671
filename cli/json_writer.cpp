#include "cli/json_writer.h"

#include <cstdio>

namespace cli {

std::string jsonEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 2);
    for (const char c : text) {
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

void JsonWriter::newline() {
    out_ << '\n' << std::string(2 * levels_.size(), ' ');
}

void JsonWriter::beforeValue() {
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
    const bool empty = levels_.back().first;
    levels_.pop_back();
    if (!empty)
        newline();
    out_ << '}';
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

} // namespace cli
