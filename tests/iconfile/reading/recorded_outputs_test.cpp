// What the ICO reader, the icon loader and the extraction give for the fuzz
// seeds, icon files found on this system and Windows programs from wine,
// compared with what they gave when the program still had a reader of its
// own in each place (recorded_outputs.txt). A file that is missing, or not
// the one recorded (by size and hash), is passed over.

#include "iconfile/ico_reader.h"
#include "iconfile/icon_extractor.h"
#include "iconfile/icon_loading.h"
#include "platform/core/files/files.h"
#include "platform/core/base/messages.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Each byte is mixed in by XOR and then by a multiplication that wraps modulo 2^64. Passing an
// earlier result as hash continues it, so fnv(b, fnv(a)) equals the hash of a followed by b. The
// recorded hashes depend on both constants and on the order of the two steps.
std::uint64_t fnv(std::span<const std::uint8_t> bytes,
                  std::uint64_t hash = 1469598103934665603ull) {
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// The hash runs over the bits and then the palette, so a changed colour table shows even when the
// pixel indices stay the same. The format is printed as its enumerator's number, so renumbering
// PixelFormat would change the text and break the comparison.
std::string bitmapDigest(const platform::Bitmap& bitmap) {
    std::uint64_t hash = fnv(bitmap.bits());
    for (const platform::PaletteEntry& entry : bitmap.palette()) {
        // Copying the fields out in a fixed order keeps the hash independent of how PaletteEntry
        // is laid out.
        const std::uint8_t bytes[4] = {entry.blue, entry.green, entry.red, entry.reserved};
        hash = fnv(bytes, hash);
    }
    return std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()) + "/" +
           std::to_string(static_cast<int>(bitmap.pixelFormat())) + "/" + hex(hash);
}

// A failed load becomes text as well, so a file that was refused when recorded must still be
// refused now.
std::string loadLine(std::span<const std::uint8_t> file) {
    const auto icon = iconfile::loadIconFromMemory(file);
    if (!icon)
        return "load: error";
    std::string line = "load: " + std::to_string(icon->width()) + "x" +
                       std::to_string(icon->height()) +
                       " mono=" + std::to_string(icon->isMonochrome());
    if (icon->colourBitmap())
        line += " colour=" + bitmapDigest(*icon->colourBitmap());
    return line + " mask=" + bitmapDigest(*icon->maskBitmap());
}

// Everything the readers give for one file, in the recorded form.
std::string describe(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::string& work) {
    std::ostringstream out;
    out << "file " << path << ' ' << bytes.size() << ' ' << hex(fnv(bytes)) << '\n';
    out << loadLine(bytes) << '\n';
    if (const auto images = iconfile::readIcoImages(bytes); !images)
        out << "images: error\n";
    else
        for (const iconfile::IcoImage& image : *images)
            out << "image " << image.info.width << 'x' << image.info.height << 'x'
                << image.info.bitCount << " png=" << image.info.pngForm << ' '
                << hex(fnv(image.block)) << '\n';

    // Parts extracted from the previous file would otherwise still lie here, so each description
    // starts from an empty folder.
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    platform::RecordedMessages messages;
    iconfile::IconExtractor extractor(work + "/", messages);
    std::vector<std::string> files, lines;
    std::vector<std::size_t> numbers;
    out << "extract "
        << extractor.ExtractIcons(iconfile::IconSource{path, bytes}, files, lines, numbers) << '\n';
    for (const std::string& message : messages.messages)
        out << "message " << message << '\n';
    // The three vectors run in parallel: files[k], lines[k] and numbers[k] describe the same part.
    // A part that cannot be read back gets a line of its own, and the rest are still described.
    for (std::size_t k = 0; k < files.size(); ++k) {
        const auto part = platform::files::readFile(files[k]);
        if (!part) {
            out << "part unreadable\n";
            continue;
        }
        // Only the file name is printed, because the temporary folder's path would not match the
        // recorded text.
        out << "part " << std::filesystem::path(files[k]).filename().string() << ' ' << numbers[k]
            << " [" << lines[k] << "] " << hex(fnv(*part)) << '\n';
        out << "  " << loadLine(*part) << '\n';
    }
    return out.str();
}

struct Recorded {
    std::string path;
    std::string head; // "file PATH SIZE HASH"
    std::string text; // everything recorded for it, head included
};

std::vector<Recorded> readRecorded() {
    std::ifstream in(std::string(MORVANE_SOURCE_DIR) +
                     "/tests/iconfile/reading/recorded_outputs.txt");
    std::vector<Recorded> recorded;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("file ")) {
            // The path is cut off from the right, so it may contain spaces: "a b.ico 318 9f" has
            // its last space at 11 and the one before at 7, which leaves "a b.ico".
            const std::string rest = line.substr(5);
            const auto hashAt = rest.rfind(' ');
            const auto sizeAt = rest.rfind(' ', hashAt - 1);
            recorded.push_back(Recorded{rest.substr(0, sizeAt), line, {}});
        }
        // Lines ahead of the first "file " line belong to no entry and are dropped. The newline
        // that getline removed is put back, since describe ends its lines with one.
        if (!recorded.empty())
            recorded.back().text += line + '\n';
    }
    return recorded;
}

TEST(RecordedOutputs, EveryFileGivesWhatItGaveBefore) {
    const auto recorded = readRecorded();
    // An absent or emptied recording would otherwise leave the loop with nothing to do and the
    // test would pass.
    ASSERT_GT(recorded.size(), 8u);
    const test_support::TempDir folder;
    const std::string work = (folder.root() / "work").string();
    std::size_t compared = 0;
    for (const Recorded& entry : recorded) {
        // A relative path is a file of the source tree, which must exist and be unchanged. An
        // absolute one is a system file, which may be missing or differ.
        const bool inTree = !entry.path.starts_with("/");
        const std::string path =
            inTree ? std::string(MORVANE_SOURCE_DIR) + "/" + entry.path : entry.path;
        const auto bytes = platform::files::readFile(path);
        if (!bytes) {
            EXPECT_FALSE(inTree) << entry.path << " is part of the tree";
            continue;
        }
        // The recorded path goes in, not the full one, because it appears in the head line and is
        // handed to the extractor as the source's name.
        std::string now = describe(entry.path, *bytes, work);
        if (now.substr(0, now.find('\n')) != entry.head) {
            EXPECT_FALSE(inTree) << entry.path << " changed since it was recorded";
            continue; // another version of a system file
        }
        EXPECT_EQ(now, entry.text) << entry.path;
        ++compared;
    }
    std::cout << "compared " << compared << " of " << recorded.size() << " recorded files\n";
}

} // namespace
