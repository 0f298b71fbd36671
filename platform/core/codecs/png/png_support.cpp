/*
 * Hooks that libpng calls on errors and warnings, and for the reader's memory.
 */
#include "platform/core/codecs/png/png_support.h"

#include <cstdio>
#include <cstdlib>

namespace platform::png {

void onError(png_structp png, png_const_charp message) {
    // A longer message is cut to 199 characters and a closing zero, so the slot always holds a
    // valid string.
    if (auto* slot = static_cast<ErrorSlot*>(png_get_error_ptr(png)))
        std::snprintf(slot->message, kMessageSize, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

png_voidp allocateCapped(png_structp, png_alloc_size_t size) {
    return size > kMaxAllocation ? nullptr : std::malloc(size);
}

void release(png_structp, png_voidp block) {
    std::free(block);
}

} // namespace platform::png
