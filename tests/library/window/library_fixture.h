#pragma once
// A library window on the offscreen platform with a scripted host, its own
// work folder, and icon files made to order. The test program's main
// (tests/support/qt_test_main.cpp) makes the application object.

#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "library/Unit5.h"
#include "platform/core/files/files.h"
#include "platform/core/imaging/icon.h"
#include "platform/ui/scripted_host.h"
#include "tests/support/temp_dir.h"

#include <QScrollArea>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace library_test {

// A solid icon of one colour, every pixel opaque, written as 24 bits.
inline void writeSolidIcon(const std::string& path, int width, int height,
                           platform::ColorRef colour) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pf24bit);
    picture.fill(colour);
    platform::Bitmap mask(width, height, platform::PixelFormat::pf1bit);
    mask.fill(0);
    const auto icon = platform::createIconIndirect(picture, mask);
    ASSERT_TRUE(iconfile::SaveIconToFile(icon, path, 24));
}

inline platform::ColorRef colourOf(int i) {
    return platform::rgb(static_cast<std::uint8_t>(40 + 30 * (i % 7)),
                         static_cast<std::uint8_t>(200 - 20 * (i % 9)),
                         static_cast<std::uint8_t>(10 * (i % 20)));
}

class LibraryTest : public testing::Test {
protected:
    void SetUp() override {
        TListIcons::resetUnitState();
        std::filesystem::create_directories(work_);
    }
    void TearDown() override { window_.reset(); }

    // A window on screen (an unseen one draws nothing) whose scroll box has
    // the given client size. The first drawing is the test's to ask for.
    TListIcons& makeWindow(int clientWidth = 536, int clientHeight = 300) {
        window_ = std::make_unique<TListIcons>(host_, work_);
        window_->show();
        window_->ResizeTimer->stop();
        setClientSize(clientWidth, clientHeight);
        return *window_;
    }
    // A window as the save command's insert has it: never shown.
    TListIcons& makeUnseenWindow() {
        window_ = std::make_unique<TListIcons>(host_, work_);
        return *window_;
    }
    void setClientSize(int clientWidth, int clientHeight) {
        const int frame = window_->ScrollBox1->frameWidth();
        window_->ScrollBox1->setGeometry(0, 0, clientWidth + 2 * frame, clientHeight + 2 * frame);
    }

    // An ICO file holding one solid image per size, colours by colourOf(first + i).
    std::string writeMultiIco(const std::string& name, const std::vector<int>& sizes,
                              int first = 0) {
        std::vector<std::string> singles;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            singles.push_back(root_ + name + "." + std::to_string(i) + ".single.ico");
            writeSolidIcon(singles.back(), sizes[i], sizes[i],
                           colourOf(first + static_cast<int>(i)));
        }
        const std::string path = root_ + name;
        EXPECT_TRUE(iconfile::writeMultiImageIco(singles, path));
        for (const auto& single : singles)
            platform::files::deleteFile(single);
        return path;
    }

    // Fills the window's lists by extraction, as the import does.
    void fill(int count, int size = 32) {
        const std::string source = writeMultiIco("source.ico", std::vector<int>(count, size));
        window_->extractor().ExtractIcons(source, window_->PartFiles, window_->PartDescriptions);
        ASSERT_EQ(window_->PartFiles.size(), static_cast<std::size_t>(count));
    }

    void refresh() { window_->Edit1KeyDown(library::keys::F5, Qt::NoModifier); }

    const test_support::TempDir folder_{"morvane-library"};
    const std::string root_ = folder_.folder();
    const std::string work_ = root_ + "work/";
    platform::ui::ScriptedHost host_;
    std::unique_ptr<TListIcons> window_;
};

} // namespace library_test
