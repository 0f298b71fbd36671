// Telling an SVG document by its bytes, and measuring its element count and
// nesting before librsvg builds a tree of it.

#include "platform/core/codecs/svg/svg_codec.h"
#include "platform/core/codecs/svg/svg_inflate.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// The start of an SVGZ's text that tells it: far more than a declaration,
// a licence comment and a document type take.
constexpr std::size_t kSniffedTextBytes = std::size_t{64} << 10;

std::string_view textOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The position just past the first end after from, or npos.
std::size_t pastEnd(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t at = text.find(end, from);
    return at == std::string_view::npos ? at : at + end.size();
}

// Past a document type, whose internal subset in brackets may hold '>'.
std::size_t pastDocumentType(std::string_view text, std::size_t from) {
    char quote = 0;
    int brackets = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            brackets = std::max(0, brackets - 1);
        } else if (c == '>' && brackets == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Past a start or end tag from its '<', its attributes' quotes honoured.
std::size_t pastTag(std::string_view text, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Past whatever at from is no element: a declaration, processing
// instruction, comment, character data or document type; from when it is
// none of these.
std::size_t pastMarkup(std::string_view text, std::size_t from) {
    const std::string_view rest = text.substr(from);
    if (rest.starts_with("<?"))
        return pastEnd(text, from + 2, "?>");
    if (rest.starts_with("<!--"))
        return pastEnd(text, from + 4, "-->");
    if (rest.starts_with("<![CDATA["))
        return pastEnd(text, from + 9, "]]>");
    if (rest.starts_with("<!"))
        return pastDocumentType(text, from + 2);
    return from;
}

bool rootIsSvg(std::string_view text) {
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < text.size()) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        if (text[at] != '<')
            return false;
        const std::size_t past = pastMarkup(text, at);
        if (past == std::string_view::npos)
            return false;
        if (past != at) {
            at = past;
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && !isSpace(text[end]) && text[end] != '>' && text[end] != '/')
            ++end;
        std::string_view name = text.substr(at + 1, end - at - 1);
        if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        return name == "svg" && end < text.size();
    }
    return false;
}

} // namespace

bool isGzipData(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0x1F && bytes[1] == 0x8B && bytes[2] == 8;
}

bool isSvgDocument(std::span<const std::uint8_t> bytes) {
    if (!isGzipData(bytes))
        return rootIsSvg(textOf(bytes));
    // Only the start is inflated, which is what the whole text begins with.
    const InflatedBytes start = inflateGzip(bytes, kSniffedTextBytes);
    return rootIsSvg(textOf(start.bytes));
}

// True when a start tag names a filter in an attribute or its style.
bool tagNamesFilter(std::string_view tag) {
    for (std::size_t at = tag.find("filter", 1); at != std::string_view::npos;
         at = tag.find("filter", at + 6)) {
        std::size_t next = at + 6;
        while (next < tag.size() && isSpace(tag[next]))
            ++next;
        if (next < tag.size() && (tag[next] == '=' || tag[next] == ':'))
            return true;
    }
    return false;
}

SvgShape svgShape(std::span<const std::uint8_t> bytes) {
    const std::string_view text = textOf(bytes);
    SvgShape shape;
    int depth = 0;
    std::size_t uses = 0;
    bool styleNamesFilter = false;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos && at + 1 < text.size()) {
        std::size_t past = pastMarkup(text, at);
        if (past == at) {
            past = pastTag(text, at);
            const bool closing = text[at + 1] == '/';
            if (closing) {
                depth = std::max(0, depth - 1);
            } else if (isNameStart(text[at + 1])) {
                ++shape.elements;
                const std::string_view tag =
                    text.substr(at, past == std::string_view::npos ? past : past - at);
                shape.filterUses += tagNamesFilter(tag);
                uses += tag.starts_with("<use") || tag.find(":use") < 8;
                const bool empty = past != std::string_view::npos && text[past - 2] == '/';
                if (!empty)
                    ++depth;
                shape.depth = std::max(shape.depth, empty ? depth + 1 : depth);
            }
        } else if (past != std::string_view::npos &&
                   text.substr(at, past - at).find("filter") != std::string_view::npos) {
            // Character data, where a style sheet lives.
            styleNamesFilter = true;
        }
        if (past == std::string_view::npos || shape.elements > kMaxSvgElements ||
            shape.depth > kMaxSvgDepth)
            break;
        const std::size_t next = text.find('<', past);
        if (text.substr(past, next == std::string_view::npos ? next : next - past)
                .find("filter") != std::string_view::npos)
            styleNamesFilter = true;
        at = next;
    }
    if (styleNamesFilter)
        shape.filterUses += shape.elements;
    if (shape.filterUses > 0)
        shape.filterUses += uses;
    return shape;
}

} // namespace platform
