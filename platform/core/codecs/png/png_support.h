#pragma once
// What the PNG reader and writer share: owners of libpng's structures and the
// error hook. libpng reports errors by longjmp; the hook records the message
// first, and only small C-style functions without C++ objects call setjmp.

#include <cstddef>
#include <png.h>

namespace platform::png {

constexpr std::size_t kMessageSize = 200;

// Where the error hook leaves libpng's message. Lives in the caller's frame,
// outside the function that calls setjmp.
struct ErrorSlot {
    char message[kMessageSize] = {};
};

// png_error_ptr: copies the message into the slot and jumps back.
[[noreturn]] void onError(png_structp png, png_const_charp message);
// png_error_ptr for warnings: ignored, the picture still loads.
void onWarning(png_structp png, png_const_charp message);

// The reader's allocator. libpng sizes some buffers from a chunk's length
// field before the chunk's bytes have been read, so a few bytes of file could
// ask for gigabytes; any single request above kMaxAllocation fails instead,
// which libpng reports as an error or skips the chunk. Rows of the picture
// are ours and do not come from here.
constexpr png_alloc_size_t kMaxAllocation = png_alloc_size_t{16} << 20;
png_voidp allocateCapped(png_structp png, png_alloc_size_t size);
void release(png_structp png, png_voidp block);

class ReadHandle {
public:
    explicit ReadHandle(ErrorSlot& slot)
        : png_(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &slot, onError, onWarning,
                                        nullptr, allocateCapped, release)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~ReadHandle() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

class WriteHandle {
public:
    explicit WriteHandle(ErrorSlot& slot)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &slot, onError, onWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~WriteHandle() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    WriteHandle(const WriteHandle&) = delete;
    WriteHandle& operator=(const WriteHandle&) = delete;

    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

} // namespace platform::png
