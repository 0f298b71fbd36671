/*
 * Inflates gzip data with zlib, chunk by chunk, into a vector that grows no further than one byte
 * past the limit. The two flags of the result tell three endings apart: complete, damaged, or
 * neither when the limit cut the output short. The zlib state belongs to a local object, so each
 * return releases it.
 */
#include "platform/core/codecs/svg/svg_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

class Inflater {
public:
    // Adding 16 to the window bits makes zlib accept a gzip wrapper and nothing else.
    Inflater() { ready_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready_)
            inflateEnd(&stream_);
    }
    // A copy would end the same zlib state twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ready() const { return ready_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ready_ = false;
};

constexpr std::size_t kChunk = std::size_t{64} << 10;

} // namespace

InflatedBytes inflateGzip(std::span<const std::uint8_t> gzip, std::size_t limit) {
    InflatedBytes out;
    Inflater inflater;
    if (!inflater.ready() || gzip.size() > UINT_MAX) {
        out.damaged = true;
        return out;
    }
    z_stream& stream = inflater.stream();
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    for (;;) {
        const std::size_t held = out.bytes.size();
        // One byte past the limit tells a stream that ends exactly at it
        // from one that goes on.
        const std::size_t room = std::min(kChunk, limit + 1 - held);
        out.bytes.resize(held + room);
        // Set again in each round, since the resize may have moved the buffer.
        stream.next_out = out.bytes.data() + held;
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.bytes.resize(held + room - stream.avail_out);
        if (out.bytes.size() > limit) {
            out.bytes.resize(limit);
            return out;
        }
        if (status == Z_STREAM_END) {
            out.complete = true;
            return out;
        }
        // Input used up with output room left means the stream was cut short; a full buffer may
        // just need another round.
        if (status != Z_OK || (stream.avail_in == 0 && stream.avail_out != 0)) {
            out.damaged = true;
            return out;
        }
    }
}

} // namespace platform
