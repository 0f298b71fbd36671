#pragma once
// A whole file read into memory that was not cleared first: for the large
// inputs the command line reads once and only looks at (a 15 MB library
// costs as much to zero as to read).

#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::files {

class FileBytes {
public:
    FileBytes() = default;
    // Takes size bytes of fresh, uninitialised memory for the caller to fill.
    explicit FileBytes(std::size_t size)
        : data_(std::make_unique_for_overwrite<std::uint8_t[]>(size)), size_(size) {}

    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }
    std::span<std::uint8_t> writable() { return {data_.get(), size_}; }
    // Keeps the first size bytes (the file shrank while it was read).
    void shrinkTo(std::size_t size) { size_ = size < size_ ? size : size_; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
};

// The regular file at path, as readFile reads it (not a FIFO or a device,
// at most maxBytes), but into memory that is not zeroed first.
Expected<FileBytes> readWholeFile(const std::string& path, std::size_t maxBytes);

} // namespace platform::files
