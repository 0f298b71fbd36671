/*
 * Puts test files together in memory, byte by byte, with small little-endian helpers. The block
 * functions make icon images, which a test wraps in Icon records and hands to buildPe through
 * PeOptions, or passes to buildIco as a plain list. buildPe returns the bytes along with a
 * PeLayout of file offsets, and a test can then overwrite a field with put16 or put32 at such an
 * offset. The builders keep no shared state, so the same input gives the same bytes.
 */
#pragma once
// Builds small Windows executables (32- or 64-bit) with an icon resource
// directory, for the PE reader and extraction tests, the fuzz seeds and the
// benchmark. The layout of what was built is handed back so a test can
// corrupt exactly the field it is about.
//
// File layout: DOS header (and stub) | PE headers | section table |
// ".text" (one 0x200 block) | ".rsrc" (directories, data entries, data) |
// optionally ".icodat" holding the data of icons placed away from ".rsrc".

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

namespace testpe {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first and drops bits above 16. The at() calls throw when the position is
// outside the buffer, so a wrong offset in a test shows up instead of writing past the end.
inline void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint32_t get32(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before its shift, because a value of 0x80 or more
    // shifted by 24 as an int would run into the sign bit.
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | std::uint32_t{b.at(at + 3)} << 24;
}
inline void append16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void append32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Leaves multiples as they are and needs a nonzero a: with a = 0x200, 0x200 stays and 0x201
// becomes 0x400.
inline std::size_t alignUp(std::size_t v, std::size_t a) {
    return (v + a - 1) / a * a;
}

// A BMP-form icon image block: header (doubled height), colour table for 1 to
// 8 bits, colour rows and mask rows filled with a pattern that depends on seed.
inline Bytes bmpIconBlock(int width, int height, int bits, int seed = 1) {
    Bytes b;
    append32(b, 40);
    append32(b, static_cast<std::uint32_t>(width));
    // The height counts the colour rows and the mask rows together, which is why buildIco halves
    // it again.
    append32(b, static_cast<std::uint32_t>(height * 2));
    append16(b, 1);
    append16(b, static_cast<std::uint32_t>(bits));
    append32(b, 0);
    // Rows are padded to whole 32-bit words. For 16 pixels at 4 bits that is (64 + 31) / 32 * 4 =
    // 8 bytes, and the mask row takes 4. The whole 16 x 16 block is then 40 + 64 + 128 + 64 = 296
    // bytes.
    const std::size_t colourRow = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    append32(b, static_cast<std::uint32_t>(colourRow * height));
    append32(b, 0);
    append32(b, 0);
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
    append32(b, colours);
    append32(b, 0);
    // Entries take four bytes, and the mask keeps the fourth at 0. With seed 1, entry 1 is
    // 0x010204.
    for (std::uint32_t i = 0; i < colours; ++i)
        append32(b, (i * 0x010203u + static_cast<std::uint32_t>(seed)) & 0xFFFFFF);
    for (std::size_t i = 0; i < colourRow * height; ++i)
        b.push_back(static_cast<std::uint8_t>(i * 7 + seed));
    // The mask pattern does not use the seed, so blocks of equal size share it.
    for (std::size_t i = 0; i < maskRow * height; ++i)
        b.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 0xF0 : 0x00));
    return b;
}

// A PNG-form icon image block: a real PNG file (RGBA, 8 bits, or another
// colour type / depth when asked).
inline Bytes pngIconBlock(int width, int height, int colourType = 6, int bitDepth = 8) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk: the data length with its high byte first, four type letters, the data,
    // and the CRC. The length counts the data alone.
    auto chunk = [&b](const char* type, const Bytes& data) {
        const std::size_t start = b.size();
        b.resize(start + 4);
        put32(b, start, 0);
        b[start] = static_cast<std::uint8_t>(data.size() >> 24);
        b[start + 1] = static_cast<std::uint8_t>(data.size() >> 16);
        b[start + 2] = static_cast<std::uint8_t>(data.size() >> 8);
        b[start + 3] = static_cast<std::uint8_t>(data.size());
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        // The length field stays out of the CRC, which starts on the type letters and is carried
        // on into the call over the data.
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(crc >> shift));
    };
    auto be32 = [](Bytes& d, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            d.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    Bytes ihdr;
    be32(ihdr, static_cast<std::uint32_t>(width));
    be32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.push_back(static_cast<std::uint8_t>(bitDepth));
    ihdr.push_back(static_cast<std::uint8_t>(colourType));
    // The three zeros are the compression method, the filter method and no interlacing; they bring
    // the header data to its 13 bytes.
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    chunk("IHDR", ihdr);
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 4 ? 2 : 1;
    // Rounds up to whole bytes, since a row may end inside a byte at low depths: 5 pixels of 1 bit
    // need (5 + 7) / 8 = 1 byte.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * bitDepth + 7) / 8;
    // Every row is led by a filter byte that stays 0, meaning no filter. For two RGBA pixels a row
    // is 1 + 8 bytes, so the loop leaves raw[0] and raw[9] untouched.
    Bytes raw((rowBytes + 1) * height, 0);
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (i % (rowBytes + 1) != 0)
            raw[i] = static_cast<std::uint8_t>(i * 13);
    // compressBound gives the worst case to allocate; compress then puts the real length into
    // packedSize, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return b;
}

// The data of an icon group resource: a header and one 14-byte entry per
// icon number, each described as a 32 x 32 image at 32 bits.
inline Bytes groupDirectory(const std::vector<std::uint16_t>& iconNumbers) {
    Bytes b;
    append16(b, 0);
    append16(b, 1);
    append16(b, static_cast<std::uint32_t>(iconNumbers.size()));
    for (const std::uint16_t number : iconNumbers) {
        b.insert(b.end(), {32, 32, 0, 0});
        append16(b, 1);
        append16(b, 32);
        // The image size is left at 0, so a group entry tells nothing about the length of its
        // icon's data.
        append32(b, 0);
        // An icon number of two bytes stands where an ICO file has a four-byte file offset, which
        // makes the entry 14 bytes long instead of 16.
        append16(b, number);
    }
    return b;
}

// One numbered resource and its data, used for icons and groups alike. Moving data out with
// awayFromRsrc works for icons only and needs a resource section, because the data entry that
// points to it lies there.
struct Icon {
    std::uint32_t number = 1;
    Bytes data;
    bool awayFromRsrc = false; // data in ".icodat" instead of ".rsrc"
};

struct PeOptions {
    bool is64 = false;
    std::vector<Icon> icons;
    std::vector<Icon> groups; // icon group resources (type 14), after the icons
    // Without this section the icons and groups are not written, and the resource fields of the
    // layout keep their defaults.
    bool withResourceSection = true;
    bool withIconType = true; // else only a version resource (type 16)
    // Only the first eight bytes fit the section header.
    std::string resourceSectionName = ".rsrc";
    // Must be at least 64, because the DOS header's pointer to it fills bytes 60 to 63.
    std::uint32_t peOffset = 0x80;
    // When false, the DOS header points at a zero block and the PE header is
    // only found by searching.
    bool dosHeaderPointsAtPe = true;
    // Should be a multiple of 0x1000 at or above 0x2000, where the space of ".text" ends. With
    // icons placed away, ".rsrc" must also end before 0x00100000.
    std::uint32_t resourceVirtualAddress = 0x3000;
};

// Places in the built file, for tests that patch or compare bytes. The vectors follow the order of
// PeOptions::icons, not the icon numbers, and groups are not listed in them.
struct PeLayout {
    std::size_t peOffset = 0;
    // Headers are 40 bytes each, so section k starts at sectionTable + 40 * k.
    std::size_t sectionTable = 0;
    std::size_t sectionCount = 0;
    std::size_t rsrcRaw = 0;
    std::uint32_t rsrcVirtualAddress = 0;
    std::size_t rootDirectory = 0; // file offsets from here on
    std::size_t iconDirectory = 0; // the icon type's directory
    std::vector<std::size_t> languageDirectories;
    std::vector<std::size_t> dataEntries;
    std::vector<std::size_t> dataOffsets; // where each icon's data lies in the file
};

struct BuiltPe {
    Bytes bytes;
    PeLayout layout;
};

// Writes the headers first, with room for all section headers, then appends the sections in file
// order. The resource section grows in a buffer of its own, where offsets count from its root
// directory as the format wants; adding raw turns them into file offsets. Positions are kept as
// indices, since appending may move the bytes.
inline BuiltPe buildPe(const PeOptions& options) {
    BuiltPe built;
    Bytes& b = built.bytes;
    PeLayout& layout = built.layout;
    constexpr std::size_t kFileAlign = 0x200;
    const std::uint32_t textVa = 0x1000;
    const std::uint32_t rsrcVa = options.resourceVirtualAddress;
    const std::uint32_t awayVa = 0x00100000;

    // Has to be known before any byte is placed, because the number of sections decides where the
    // headers end.
    const bool anyAway = [&] {
        for (const Icon& icon : options.icons)
            if (icon.awayFromRsrc)
                return true;
        return false;
    }();
    const std::size_t sectionCount = 1 + (options.withResourceSection ? 1 : 0) + (anyAway ? 1 : 0);
    // Both sizes include 16 data directories of 8 bytes: 112 + 128 = 240 and 96 + 128 = 224.
    const std::uint16_t optionalSize = options.is64 ? 240 : 224;
    layout.peOffset = options.peOffset;
    layout.sectionTable = options.peOffset + 24 + optionalSize;
    layout.sectionCount = sectionCount;
    // For 32 bits and three sections the table starts at 128 + 24 + 224 = 376 and ends at 496,
    // rounded up to 512. For 64 bits it ends at exactly 512.
    const std::size_t headersEnd = alignUp(layout.sectionTable + 40 * sectionCount, kFileAlign);
    b.assign(headersEnd + kFileAlign, 0); // headers + .text

    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 60, options.dosHeaderPointsAtPe ? options.peOffset : 0x40);
    const std::size_t pe = options.peOffset;
    // The two zero bytes that complete the signature come from the zero fill above, as do the
    // header fields not written here.
    b[pe] = 'P';
    b[pe + 1] = 'E';
    const std::size_t fh = pe + 4;
    put16(b, fh, options.is64 ? 0x8664 : 0x14C);
    put16(b, fh + 2, static_cast<std::uint32_t>(sectionCount));
    put16(b, fh + 16, optionalSize);
    put16(b, fh + 18, options.is64 ? 0x22 : 0x102);
    const std::size_t oh = fh + 20;
    put16(b, oh, options.is64 ? 0x20B : 0x10B);
    put32(b, oh + 16, textVa); // entry point
    // The 64-bit form has an eight-byte image base at 24, the 32-bit form a four-byte one at 28.
    // From offset 32 up to the stack sizes at 72 the two forms agree again, so the next fields
    // need no case.
    if (options.is64) {
        put32(b, oh + 24, 0x40000000); // image base, low half
    } else {
        put32(b, oh + 28, 0x00400000);
    }
    put32(b, oh + 32, 0x1000);     // section alignment
    put32(b, oh + 36, kFileAlign); // file alignment
    put16(b, oh + 40, 4);          // OS version
    put16(b, oh + 48, 4);          // subsystem version
    put32(b, oh + 60, static_cast<std::uint32_t>(headersEnd));
    put16(b, oh + 68, 2); // GUI subsystem
    // Four stack and heap sizes are eight bytes wide instead of four in the 64-bit form, which
    // moves the count by 16.
    const std::size_t countAt = options.is64 ? oh + 108 : oh + 92;
    put32(b, countAt, 16);
    const std::size_t directories = countAt + 4;

    auto writeSection = [&](std::size_t index, const char* name, std::uint32_t va,
                            std::uint32_t rawSize, std::uint32_t rawPointer) {
        const std::size_t at = layout.sectionTable + 40 * index;
        // A shorter name is padded by the zeros already there; a name of eight or more bytes fills
        // the field without a terminator.
        std::memcpy(&b[at], name, std::min<std::size_t>(std::strlen(name), 8));
        put32(b, at + 8, rawSize);
        put32(b, at + 12, va);
        put32(b, at + 16, rawSize);
        put32(b, at + 20, rawPointer);
        put32(b, at + 36, 0x40000040);
    };
    writeSection(0, ".text", textVa, kFileAlign, static_cast<std::uint32_t>(headersEnd));
    std::uint32_t imageEnd = textVa + 0x1000;

    if (options.withResourceSection) {
        // The parts before are padded to 0x200, so the current end is a valid start for section
        // data.
        const std::size_t raw = b.size();
        layout.rsrcRaw = raw;
        layout.rsrcVirtualAddress = rsrcVa;
        Bytes r; // the section's content
        // Appends a 16-byte directory header whose last four bytes are the two entry counts.
        // Entries of 8 bytes follow at once: the number or name at +0 and the target offset at +4.
        auto dirHeader = [&r](std::size_t named, std::size_t numbered) {
            r.resize(r.size() + 16, 0);
            put16(r, r.size() - 4, static_cast<std::uint32_t>(named));
            put16(r, r.size() - 2, static_cast<std::uint32_t>(numbered));
        };
        struct TypeOfResources {
            std::uint32_t type;
            const std::vector<Icon>* resources;
            std::size_t directory = 0, entries = 0;
            std::vector<std::size_t> langDirs{}, dataEntries{}, dataAt{};
        };
        // The icons are always types[0], even when filed under type 16; the layout is read from
        // there later.
        std::vector<TypeOfResources> types = {{options.withIconType ? 3u : 16u, &options.icons}};
        if (!options.groups.empty())
            types.push_back({14u, &options.groups});
        const std::size_t n = options.icons.size();
        // Root directory with one entry per type.
        dirHeader(0, types.size());
        const std::size_t rootEntries = r.size();
        r.resize(r.size() + 8 * types.size(), 0);
        // Space for all directories and data entries is reserved before any link is written, since
        // a link needs the final place of its target. With three icons and no groups, the icon
        // directory is at 24, the language directories at 64, the data entries at 136 and the data
        // at 184.
        for (TypeOfResources& t : types) {
            t.directory = r.size();
            dirHeader(0, t.resources->size());
            t.entries = r.size();
            r.resize(r.size() + 8 * t.resources->size(), 0);
        }
        for (TypeOfResources& t : types)
            for (std::size_t i = 0; i < t.resources->size(); ++i) {
                t.langDirs.push_back(r.size());
                dirHeader(0, 1);
                r.resize(r.size() + 8, 0);
            }
        for (TypeOfResources& t : types)
            for (std::size_t i = 0; i < t.resources->size(); ++i) {
                t.dataEntries.push_back(r.size());
                r.resize(r.size() + 16, 0);
            }
        for (std::size_t k = 0; k < types.size(); ++k) {
            TypeOfResources& t = types[k];
            put32(r, rootEntries + 8 * k, t.type);
            // The high bit marks a link to another directory. The language entry further down is
            // written without it, because it leads to a data entry.
            put32(r, rootEntries + 8 * k + 4, 0x80000000u | static_cast<std::uint32_t>(t.directory));
            t.dataAt.assign(t.resources->size(), 0);
            for (std::size_t i = 0; i < t.resources->size(); ++i) {
                const Icon& resource = (*t.resources)[i];
                put32(r, t.entries + 8 * i, resource.number);
                put32(r, t.entries + 8 * i + 4,
                      0x80000000u | static_cast<std::uint32_t>(t.langDirs[i]));
                put32(r, t.langDirs[i] + 16, 0x409);
                put32(r, t.langDirs[i] + 20, static_cast<std::uint32_t>(t.dataEntries[i]));
                // The position of this data is not known yet; its data entry stays zero until
                // ".icodat" is built.
                if (resource.awayFromRsrc)
                    continue;
                r.resize(alignUp(r.size(), 8), 0);
                t.dataAt[i] = r.size();
                r.insert(r.end(), resource.data.begin(), resource.data.end());
                // Unlike the directory links, a data entry holds an address in the loaded image,
                // so the data may lie in a different section.
                put32(r, t.dataEntries[i], rsrcVa + static_cast<std::uint32_t>(t.dataAt[i]));
                put32(r, t.dataEntries[i] + 4, static_cast<std::uint32_t>(resource.data.size()));
            }
        }
        const std::size_t typeDir = types[0].directory;
        const std::vector<std::size_t>& langDirs = types[0].langDirs;
        const std::vector<std::size_t>& dataEntries = types[0].dataEntries;
        const std::vector<std::size_t>& dataAt = types[0].dataAt;
        const std::size_t rawSize = alignUp(std::max<std::size_t>(r.size(), 1), kFileAlign);
        r.resize(rawSize, 0);
        b.insert(b.end(), r.begin(), r.end());
        writeSection(1, options.resourceSectionName.c_str(), rsrcVa,
                     static_cast<std::uint32_t>(rawSize), static_cast<std::uint32_t>(raw));
        // Resources are the third data directory, at 2 * 8 = 16 bytes into the table: address,
        // then size.
        put32(b, directories + 16, rsrcVa);
        put32(b, directories + 20, static_cast<std::uint32_t>(rawSize));
        imageEnd = std::max<std::uint32_t>(
            imageEnd, rsrcVa + static_cast<std::uint32_t>(alignUp(rawSize, 0x1000)));
        layout.rootDirectory = raw;
        layout.iconDirectory = raw + typeDir;
        // An icon placed away gets a provisional offset here, which the next block replaces.
        layout.dataOffsets.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            layout.languageDirectories.push_back(raw + langDirs[i]);
            layout.dataEntries.push_back(raw + dataEntries[i]);
            layout.dataOffsets[i] = raw + dataAt[i];
        }

        // Runs after ".rsrc" has been appended, as it fills in the data entries directly in the
        // file bytes.
        if (anyAway) {
            const std::size_t awayRaw = b.size();
            Bytes a;
            for (std::size_t i = 0; i < n; ++i) {
                if (!options.icons[i].awayFromRsrc)
                    continue;
                a.resize(alignUp(a.size(), 8), 0);
                const std::size_t at = a.size();
                a.insert(a.end(), options.icons[i].data.begin(), options.icons[i].data.end());
                put32(b, raw + dataEntries[i], awayVa + static_cast<std::uint32_t>(at));
                put32(b, raw + dataEntries[i] + 4,
                      static_cast<std::uint32_t>(options.icons[i].data.size()));
                layout.dataOffsets[i] = awayRaw + at;
            }
            // Counting at least one byte gives the section a full block even if the icons placed
            // in it have no data.
            const std::size_t awaySize = alignUp(std::max<std::size_t>(a.size(), 1), kFileAlign);
            a.resize(awaySize, 0);
            b.insert(b.end(), a.begin(), a.end());
            writeSection(2, ".icodat", awayVa, static_cast<std::uint32_t>(awaySize),
                         static_cast<std::uint32_t>(awayRaw));
            imageEnd = awayVa + static_cast<std::uint32_t>(alignUp(awaySize, 0x1000));
        }
    }
    // Written last, because the end of the image depends on which sections were added.
    put32(b, oh + 56, imageEnd); // size of image
    return built;
}

// An ICO file of the given blocks; claimedCount overrides the header's count.
inline Bytes buildIco(const std::vector<Bytes>& blocks,
                      std::optional<std::uint32_t> claimedCount = std::nullopt) {
    // The blocks must be in BMP form: width, doubled height and bit depth are read from their
    // headers at 4, 8 and 14. A block too short for that makes at() throw.
    Bytes b;
    append16(b, 0);
    append16(b, 1);
    // Only this field follows claimedCount; the entries and offsets still describe the real
    // blocks.
    append16(b, claimedCount.value_or(static_cast<std::uint32_t>(blocks.size())));
    // Data starts behind the 6-byte header and all 16-byte entries, at 38 for two blocks. The
    // second loop must keep the order of the first for the offsets to hold.
    std::size_t offset = 6 + 16 * blocks.size();
    for (const Bytes& block : blocks) {
        // A width of 256 becomes 0 here, which is how ICO entries write that size.
        const std::uint32_t width = get32(block, 4) & 0xFF;
        b.push_back(static_cast<std::uint8_t>(width));
        b.push_back(static_cast<std::uint8_t>((get32(block, 8) / 2) & 0xFF));
        b.push_back(0);
        b.push_back(0);
        append16(b, 1);
        append16(b, block.at(14) | block.at(15) << 8);
        append32(b, static_cast<std::uint32_t>(block.size()));
        append32(b, static_cast<std::uint32_t>(offset));
        offset += block.size();
    }
    for (const Bytes& block : blocks)
        b.insert(b.end(), block.begin(), block.end());
    return b;
}

} // namespace testpe
