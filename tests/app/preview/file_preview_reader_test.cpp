// The open dialog's preview reader on good, damaged and huge files: each
// gives its picture and caption, or "无法预览", and none takes long.
#include "app/file_preview_reader.h"
#include "iconfile/icon_writer.h"
#include "platform/core/bmp_codec.h"
#include "platform/core/png_codec.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

platform::Bitmap redPicture(int width, int height, platform::PixelFormat format) {
    platform::Bitmap picture(width, height, format);
    picture.fill(platform::rgb(255, 0, 0));
    return picture;
}

Bytes pngBytes(int width, int height) {
    platform::Bitmap picture = redPicture(width, height, platform::PixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, {0, 0, 255, 255});
    return *platform::encodePng(picture);
}

// An icon file of one PNG-form image.
Bytes pngFormIco(int side) {
    const Bytes png = pngBytes(side, side);
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));
    out.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));
    out.push_back(0);
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(png.size()));
    put32(out, 22);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

// A PNG whose header promises 30000 x 30000 pixels over a few bytes.
Bytes pngPromisingTooMuch() {
    Bytes bytes = pngBytes(4, 4);
    // IHDR width and height, then the chunk's CRC no longer matches.
    for (const std::size_t at : {16u, 20u}) {
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0x75;
        bytes[at + 3] = 0x30;
    }
    return bytes;
}

struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* caption; // nullptr: readable, any caption
};

class FilePreviewReader : public ::testing::TestWithParam<Case> {
protected:
    test_support::TempDir dir_{"morvane-preview"};
};

TEST_P(FilePreviewReader, GivesThePictureOrCannotPreviewWithinItsBudget) {
    const Case& c = GetParam();
    const std::filesystem::path path = dir_.path(c.name);
    c.make(path);

    const auto start = std::chrono::steady_clock::now();
    const app::FilePreview preview = app::readFilePreview(path.string());
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // Far beyond what a good file takes, far below what a reader without
    // limits would spend on the huge ones.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    if (c.caption != nullptr) {
        EXPECT_EQ(preview.caption, c.caption);
    }
    const bool expectReadable = c.caption == nullptr || std::string(c.caption) != "无法预览";
    EXPECT_EQ(preview.readable, expectReadable);
    if (expectReadable) {
        ASSERT_EQ(preview.picture.width(), app::kFilePreviewSide);
        ASSERT_EQ(preview.picture.height(), app::kFilePreviewSide);
    } else {
        EXPECT_TRUE(preview.picture.empty());
    }
}

const auto writeBytes = [](Bytes bytes) {
    return [bytes](const std::filesystem::path& path) { test_support::writeFile(path, bytes); };
};

const Case kCases[] = {
    {"bmp_form.ico",
     [](const std::filesystem::path& path) {
         ASSERT_TRUE(iconfile::SaveBitmapsAsIcon(
             redPicture(32, 32, platform::PixelFormat::pf32bit),
             platform::Bitmap(32, 32, platform::PixelFormat::pf8bit), path.string()));
     },
     "32x32x32 位"},
    {"png_form.ico", writeBytes(pngFormIco(256)), "256x256x32 位"},
    {"png_form_named.cur", writeBytes(pngFormIco(48)), "48x48x32 位"},
    {"picture.png", writeBytes(pngBytes(600, 400)), "600x400x32 位"},
    {"picture.bmp",
     writeBytes(platform::encodeBmp(redPicture(20, 10, platform::PixelFormat::pf24bit))),
     "20x10x24 位"},
    {"truncated.ico",
     [](const std::filesystem::path& path) {
         Bytes bytes = pngFormIco(48);
         bytes.resize(40);
         test_support::writeFile(path, bytes);
     },
     "无法预览"},
    {"truncated.png",
     [](const std::filesystem::path& path) {
         Bytes bytes = pngBytes(64, 64);
         bytes.resize(bytes.size() / 2);
         test_support::writeFile(path, bytes);
     },
     "无法预览"},
    {"noise.exe", writeBytes(Bytes{'M', 'Z', 1, 2, 3, 4, 5}), "无法预览"},
    {"empty.gif", writeBytes(Bytes{}), "无法预览"},
    {"missing.ico", [](const std::filesystem::path&) {}, "无法预览"},
    {"too_large.png", writeBytes(pngPromisingTooMuch()), "无法预览"},
    {"huge.bmp",
     [](const std::filesystem::path& path) {
         // Sparse: a file far larger than a preview reads, costing no disk.
         { std::ofstream(path, std::ios::binary) << "BM"; }
         std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
     },
     "无法预览"},
};

INSTANTIATE_TEST_SUITE_P(Files, FilePreviewReader, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(FilePreviewReaderOnPrograms, ShowsTheFirstIconOfWinesNotepad) {
    const std::string notepad = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/notepad.exe";
    if (!std::filesystem::exists(notepad))
        GTEST_SKIP() << "wine's notepad.exe is not installed";
    const app::FilePreview preview = app::readFilePreview(notepad);
    EXPECT_TRUE(preview.readable);
    EXPECT_NE(preview.caption, "无法预览");
}

} // namespace
