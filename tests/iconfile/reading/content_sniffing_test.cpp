// What a file is by its bytes, whatever its name says: the picture import
// asks before it trusts an extension, since real favicons are PNG files
// saved under the name .ico.

#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/files/files.h"
#include "platform/core/codecs/png/png_codec.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using iconfile::ContentKind;

// A header and count entries of zeros, then padding up to total bytes.
Bytes icoHead(std::uint16_t reserved, std::uint16_t type, std::uint16_t count, std::size_t total) {
    platform::ByteWriter out;
    out.u16(reserved);
    out.u16(type);
    out.u16(count);
    out.zeros(total > out.size() ? total - out.size() : 0);
    return std::move(out).take();
}

Bytes pngPicture() {
    platform::Bitmap picture(3, 2, platform::PixelFormat::pf32bit);
    picture.setPixel(1, 1, platform::Rgba{10, 20, 30, 200});
    return *platform::encodePng(picture);
}

struct SniffCase {
    const char* name;
    Bytes bytes;
    ContentKind kind;
};

class Sniffing : public testing::TestWithParam<SniffCase> {};

TEST_P(Sniffing, TellsTheKindByTheBytes) {
    const SniffCase& c = GetParam();
    EXPECT_EQ(iconfile::sniffContent(c.bytes), c.kind);
    EXPECT_EQ(iconfile::looksLikeIconFile(c.bytes), c.kind == ContentKind::IconFile);
}

const SniffCase kSniffCases[] = {
    {"Icon", icoHead(0, 1, 1, 22), ContentKind::IconFile},
    {"Cursor", icoHead(0, 2, 1, 22), ContentKind::IconFile},
    {"TwoEntriesThatFit", icoHead(0, 1, 2, 38), ContentKind::IconFile},
    {"CountOfZero", icoHead(0, 1, 0, 22), ContentKind::Other},
    {"CountBeyondTheFile", icoHead(0, 1, 2, 37), ContentKind::Other},
    {"HeaderOnly", icoHead(0, 1, 1, 6), ContentKind::Other},
    {"ReservedNotZero", icoHead(1, 1, 1, 22), ContentKind::Other},
    {"TypeThree", icoHead(0, 3, 1, 22), ContentKind::Other},
    {"CutInsideTheHeader", {0, 0, 1, 0}, ContentKind::Other},
    {"Empty", {}, ContentKind::Other},
    {"Png", pngPicture(), ContentKind::Png},
    {"PngSignatureAlone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ContentKind::Png},
    {"Bmp", platform::encodeBmp(platform::Bitmap(2, 2, platform::PixelFormat::pf24bit)),
     ContentKind::Other},
};

INSTANTIATE_TEST_SUITE_P(Table, Sniffing, testing::ValuesIn(kSniffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sniffing, APngSavedAsIcoIsAPngFromItsFile) {
    const test_support::TempDir folder;
    const auto path = folder.path("favicon.ico");
    const Bytes png = pngPicture();
    test_support::writeFile(path, png);
    const auto bytes = platform::files::readFile(path.string());
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(iconfile::sniffContent(*bytes), ContentKind::Png);
    // Read as an icon file it is nothing: its first bytes are no directory.
    EXPECT_FALSE(iconfile::loadIconFromFile(path.string()).ok());
    const auto decoded = platform::decodePng(*bytes);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->pixel(1, 1), (platform::Rgba{10, 20, 30, 200}));
}

} // namespace
