/*
 * Turns text into byte vectors, wraps a body in an svg root element and packs bytes as gzip
 * through zlib's deflate. A small document can go from text to bytes to gzip with its input held
 * whole, while the long stream is deflated piece by piece into a growing vector. The functions
 * share no state.
 */
#pragma once
// Small SVG documents made in the tests, and zlib's gzip for SVGZ files.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace codec_test {

inline std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A w x h document (user units = pixels) around body.
inline std::string svgText(const std::string& body, int w = 16, int h = 16) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">" + body + "</svg>";
}

inline std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& bytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives an upper limit for the packed size, so the single deflate call with
    // Z_FINISH has room to end the stream; total_out then cuts the vector to the bytes written.
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()) + 64);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// gzip data of count zero bytes, streamed so the test never holds them.
inline std::vector<std::uint8_t> gzipBomb(std::size_t count, const std::string& start = {}) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> zeros(1 << 20, ' ');
    std::vector<std::uint8_t> chunk(1 << 16);
    auto pump = [&](const std::uint8_t* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        // A chunk filled to its end may mean that more output is waiting, so deflate runs again
        // until it leaves room.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    pump(reinterpret_cast<const std::uint8_t*>(start.data()), start.size(), Z_NO_FLUSH);
    for (std::size_t done = 0; done < count; done += zeros.size())
        pump(zeros.data(), std::min(zeros.size(), count - done), Z_NO_FLUSH);
    // Without new input, Z_FINISH drains what deflate still holds and writes the gzip trailer.
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

} // namespace codec_test
