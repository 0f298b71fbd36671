#pragma once
// Just enough JSON for "info --json": objects, arrays, strings (escaped,
// valid UTF-8 passed through, each byte of an invalid sequence written as
// \ufffd) and integers, indented two spaces a level.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cli {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    // A writer of element index of an array that another writer began, on
    // an output of its own: it writes the separator and the indentation
    // that writer would have. That writer is then told markFilled().
    static JsonWriter forArrayElement(std::ostream& out, std::size_t index);
    // The innermost array or object holds values written by other writers.
    void markFilled();

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // Inside an object: the key of the value that follows.
    void key(std::string_view name);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(std::int64_t number);
    void value(bool flag);
    void null();

    // Convenience for one key and its value.
    template <typename T> void field(std::string_view name, const T& v) {
        key(name);
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            value(static_cast<std::int64_t>(v));
        else
            value(v);
    }

private:
    void beforeValue();
    void newline();

    struct Level {
        bool first = true;
    };
    std::ostream& out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

std::string jsonEscape(std::string_view text);

} // namespace cli
