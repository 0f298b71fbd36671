// The PE reader on arbitrary bytes: parse, then look up every kind of
// resource the program asks for, and map addresses around each section.

#include "platform/core/executables/pe_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto image = platform::PeImage::parse(bytes);
    if (!image)
        return 0;
    if (const auto numbers = image->resourceNumbers(platform::RT_ICON)) {
        for (const std::uint32_t number : *numbers) {
            if (const auto found = image->findResource(platform::RT_ICON, number)) {
                if (found->fileOffset + found->size > size)
                    __builtin_trap();
            }
        }
    }
    for (std::uint32_t number = 0; number < 4; ++number)
        (void)image->findResource(platform::RT_GROUP_ICON, number);
    for (const auto& section : image->sections()) {
        (void)image->fileOffsetOfRva(section.virtualAddress, section.rawSize);
        (void)image->fileOffsetOfRva(section.virtualAddress + section.rawSize - 1, 2);
    }
    return 0;
}
