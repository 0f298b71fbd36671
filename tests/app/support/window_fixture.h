#pragma once
// The main window on the offscreen platform with the scripted host, a
// working folder and a folder of source files of its own per test, and icon
// files made to order.

#include "app/Unit1.h"
#include "iconfile/ico_reader.h"
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "platform/core/files/files.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/ui/scripted_host.h"
#include "tests/app/shell/qt_test_main.h"
#include "tests/app/shell/temp_folder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace window_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes readBytes(const std::string& path) {
    auto bytes = platform::files::readFile(path);
    return bytes ? *bytes : Bytes{};
}

inline void writeBytes(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(platform::files::writeFile(path, bytes)) << path;
}

// An icon of one colour, every pixel opaque.
inline platform::IconHandle solidIcon(int width, int height, platform::ColorRef colour) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pf24bit);
    picture.fill(colour);
    platform::Bitmap mask(width, height, platform::PixelFormat::pf1bit);
    mask.fill(0);
    return platform::createIconIndirect(picture, mask);
}

// A 32-bit icon whose pixel (x, y) has colour (x, y, 90) and alpha
// alphaAt(x, y); where the alpha is 0 the mask is set.
inline platform::IconHandle alphaIcon(int width, int height, int (*alphaAt)(int, int)) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pf32bit);
    platform::Bitmap mask(width, height, platform::PixelFormat::pf1bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto alpha = static_cast<std::uint8_t>(alphaAt(x, y));
            picture.setPixel(x, y,
                             platform::Rgba{90, static_cast<std::uint8_t>(y),
                                            static_cast<std::uint8_t>(x), alpha});
            mask.setIndex(x, y, alpha == 0 ? 1 : 0);
        }
    return platform::createIconIndirect(picture, mask);
}

inline void writeIcon(const std::string& path, const platform::IconHandle& icon, int bits) {
    ASSERT_TRUE(iconfile::SaveIconToFile(icon, path, bits)) << path;
}

inline void writeSolidIco(const std::string& path, int width, int height, platform::ColorRef colour,
                          int bits = 24) {
    writeIcon(path, solidIcon(width, height, colour), bits);
}

// The colour of image i of the files writeMultiIco makes.
inline platform::ColorRef colourOf(int i) {
    return platform::rgb(static_cast<std::uint8_t>(40 + 50 * i),
                         static_cast<std::uint8_t>(200 - 30 * i),
                         static_cast<std::uint8_t>(20 + 40 * i));
}

// One solid image per size, image i in colourOf(i).
inline std::string writeMultiIco(const std::string& path, const std::vector<int>& sizes) {
    std::vector<std::string> singles;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        singles.push_back(path + "." + std::to_string(i) + ".single");
        writeSolidIco(singles.back(), sizes[i], sizes[i], colourOf(static_cast<int>(i)));
    }
    EXPECT_TRUE(iconfile::writeMultiImageIco(singles, path));
    for (const auto& single : singles)
        platform::files::deleteFile(single);
    return path;
}

// A one-image ICO file whose image is stored as a PNG file.
inline Bytes pngFormIco(int width, int height) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, platform::Rgba{200, 100, 50, static_cast<std::uint8_t>(x * 4)});
    const auto png = platform::encodePng(picture);
    EXPECT_TRUE(png.ok());
    const Bytes& block = *png;
    Bytes file{0, 0, 1, 0, 1, 0};
    const auto size = static_cast<std::uint32_t>(block.size());
    const Bytes entry{static_cast<std::uint8_t>(width),
                      static_cast<std::uint8_t>(height),
                      0,
                      0,
                      1,
                      0,
                      32,
                      0,
                      static_cast<std::uint8_t>(size),
                      static_cast<std::uint8_t>(size >> 8),
                      static_cast<std::uint8_t>(size >> 16),
                      static_cast<std::uint8_t>(size >> 24),
                      22,
                      0,
                      0,
                      0};
    file.insert(file.end(), entry.begin(), entry.end());
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

// The images of an ICO file (entries and blocks), in directory order.
struct Image {
    iconfile::IcoDirEntry entry;
    Bytes block;
    friend bool operator==(const Image&, const Image&) = default;
};
inline std::vector<Image> imagesOf(const Bytes& file) {
    std::vector<Image> images;
    auto read = iconfile::readIcoImages(file);
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message);
    if (read)
        for (const auto& image : *read)
            images.push_back({image.entry, Bytes(image.block.begin(), image.block.end())});
    return images;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        shell_test::application();
        window = std::make_unique<TIconConverter>(host, std::vector<std::string>{}, temp.path());
        IconConverter = window.get();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        IconConverter = nullptr;
        window.reset();
    }

    std::string current() const { return window->WorkFolder + "mvtemp.ico"; }
    std::string source(const std::string& name) const { return sources.path() + name; }

    // Imports a file as a drop or the command line does.
    void importNamed(const std::string& path) {
        window->LoadFileName = path;
        window->suiButton1Tag = 1;
        window->suiButton1Click();
    }

    // Names in the working folder other than the current icon file.
    std::vector<std::string> strayWorkingFiles() const {
        std::vector<std::string> stray;
        for (const std::string& name : platform::files::findFiles(window->WorkFolder, "*"))
            if (name != "." && name != ".." && name != "mvtemp.ico")
                stray.push_back(name);
        return stray;
    }

    shell_test::TempFolder temp;
    shell_test::TempFolder sources;
    platform::ui::ScriptedHost host;
    std::unique_ptr<TIconConverter> window;
};

} // namespace window_test
