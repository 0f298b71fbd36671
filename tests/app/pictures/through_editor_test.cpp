// The import with the real editor window behind the seam: a picture goes
// page by page to "完成" and becomes the current icon, which Pillow reads
// back as the picture; a cancelled editor changes nothing.
#include "editor/Unit4.h"
#include "tests/app/pictures/picture_fixture.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using namespace picture_test;
using platform::PixelFormat;
using platform::rgb;

class ThroughEditor : public PictureImport {
protected:
    void SetUp() override {
        PictureImport::SetUp();
        window->pictureEditor = nullptr; // the editor window itself
    }
};

TEST_F(ThroughEditor, FinishedEditorMakesTheCurrentIcon) {
    writeBytes(source("photo.BMP"), platform::encodeBmp(gradient(48, 48, PixelFormat::pf24bit)));
    std::string pictureSeen;
    host.modalScripts.push_back([&](QDialog& dialog) -> std::optional<int> {
        auto& editor = dynamic_cast<TIconEditor&>(dialog);
        EXPECT_EQ(IconEditor, &editor);
        pictureSeen = editor.PictureFile;
        editor.BitBtn1->click();              // size: 48 x 48 as it came
        editor.BitBtn2->click();              // no transparent colour
        editor.BitBtn6->click();              // no retouching
        editor.ComboBox2->setCurrentIndex(4); // 24 bits
        editor.ComboBox2Change();
        editor.BitBtn3->click(); // 完成
        return std::nullopt;
    });
    importNamed(source("photo.BMP"));
    EXPECT_EQ(pictureSeen, picture());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(IconEditor, nullptr);
    const auto images = imagesOf(readBytes(current()));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].entry.width, 48);
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow is missing";
    const auto icon = test_support::readWithPillow(current());
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const platform::Rgba p = icon->at(x, y);
            ASSERT_EQ(rgb(p.red, p.green, p.blue),
                      rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90))
                << x << ", " << y;
            ASSERT_EQ(p.alpha, 255);
        }
}

TEST_F(ThroughEditor, CancelledEditorChangesNothing) {
    writeSolidIco(source("keep.ico"), 16, 16, rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    host.events.clear();
    writeBytes(source("photo.bmp"), platform::encodeBmp(gradient(20, 20, PixelFormat::pf24bit)));
    host.modalScripts.push_back([](QDialog&) -> std::optional<int> { return 2; });
    importNamed(source("photo.bmp"));
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readBytes(current()), before);
    EXPECT_EQ(IconEditor, nullptr);
}

} // namespace
