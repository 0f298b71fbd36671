// SVG pictures on the import road: drawn at 256 x 256 with their aspect
// kept, they reach the editor as 32-bit pictures with alpha, whatever the
// name says; bad ones end in the import's messages with the current icon
// kept.
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/codecs/svg/svg_codec.h"
#include "tests/app/pictures/picture_fixture.h"
#include "tests/platform/codecs/svg_fixtures.h"
#include "tests/support/whole_file.h"

namespace {

using namespace picture_test;
using codec_test::bytesOf;
using codec_test::svgText;
using platform::PixelFormat;
using platform::rgb;

struct SvgCase {
    const char* name;  // the file's name on the import road
    Bytes bytes;
};

Bytes realFile(const std::string& path) { return test_support::readFile(path); }

// Each case is imported through the window and compared with what the codec draws directly from
// the same bytes, so the test pins the road to the editor and leaves the drawing itself to the
// codec's own tests.
TEST_F(PictureImport, AnSvgReachesTheEditorAsTheCoresDrawingAt256) {
    const std::string wide =
        svgText("<circle cx=\"20\" cy=\"10\" r=\"9\" fill=\"#3366cc\" fill-opacity=\"0.75\"/>", 40,
                20);
    // Two names deliberately disagree with their SVG content. The wide drawing has to stay last,
    // because the pixel checks after the loop look at the picture left by the final case.
    const SvgCase cases[] = {
        {.name = "morvane.svg",
         .bytes = realFile(std::string(MORVANE_SOURCE_DIR) + "/resources/app_icon/morvane.svg")},
        {.name = "display.svgz",
         .bytes = realFile("/usr/share/icons/hicolor/scalable/apps/display-im6.q16.svgz")},
        {.name = "wide_named.png", .bytes = bytesOf(wide)},
        {.name = "wide_compressed.dat", .bytes = codec_test::gzipped(bytesOf(wide))},
    };
    for (const SvgCase& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        // Without this the count of one below would include the editor calls of earlier cases.
        editorFiles.clear();
        writeBytes(source(c.name), c.bytes);
        importNamed(source(c.name));
        ASSERT_EQ(editorFiles.size(), 1u) << c.name;
        auto expected = platform::drawSvg(c.bytes, 256, 256, platform::SvgFit::pad);
        ASSERT_TRUE(expected) << c.name;
        EXPECT_EQ(editorPicture.pixelFormat(), PixelFormat::pf32bit) << c.name;
        EXPECT_TRUE(editorPicture.hasAlpha()) << c.name;
        EXPECT_EQ(editorPicture, *expected) << c.name;
    }
    // Padded: the 40 x 20 picture fills rows 64 to 191, clear above.
    EXPECT_EQ(editorPicture.pixel(128, 40).alpha, 0);
    // The scale is 256 / 40 = 6.4, which puts the circle's centre (20, 10) at (128, 64 + 64), and
    // its opacity gives 0.75 * 255 = 191.25, stored as 191.
    EXPECT_EQ(editorPicture.pixel(128, 128).alpha, 191);
    // The events are not cleared between cases, so this one check covers all four imports.
    EXPECT_TRUE(host.messages().empty());
}

// The width of 16 tells the roads apart: an SVG would arrive 256 wide. Column 5 has alpha 5 * 16 =
// 80.
TEST_F(PictureImport, APngNamedSvgTakesThePngRoad) {
    const auto png = platform::encodePng(
        gradient(16, 16, PixelFormat::pf32bit, [](int x, int) { return x * 16; }));
    ASSERT_TRUE(png.ok());
    writeBytes(source("logo.svg"), *png);
    importNamed(source("logo.svg"));
    ASSERT_EQ(editorFiles.size(), 1u);
    EXPECT_EQ(editorPicture.width(), 16);
    EXPECT_EQ(editorPicture.pixel(5, 0).alpha, 80);
    EXPECT_TRUE(host.messages().empty());
}

struct BadSvg {
    const char* name;
    Bytes bytes;
    bool tooLarge; // else: no icon in it
};

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A good icon is imported first, so that each refusal can be checked against an existing current
// icon.
TEST_F(PictureImport, BadSvgsEndWithTheImportsMessagesAndKeepTheIcon) {
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY l0 \"lol\">";
    // Each level names the one below ten times, so l9 would expand to 10^9 copies of "lol", about
    // 3 GB, from a very short file.
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " \"" +
                  repeated("&l" + std::to_string(i - 1) + ";", 10) + "\">";
    laughs += "]>" + svgText("<text>&l9;</text>");
    // Too large is not about file size alone: deep.svg holds only some 35 KB of tags, but 5000
    // nested groups.
    const BadSvg cases[] = {
        {.name = "cut.svg", .bytes = bytesOf(svgText("<rect width=\"4\"/>").substr(0, 70)),
         .tooLarge = false},
        {.name = "laughs.svg", .bytes = bytesOf(laughs), .tooLarge = false},
        {.name = "words.svg", .bytes = bytesOf("just words"), .tooLarge = false},
        {.name = "deep.svg", .bytes = bytesOf(svgText(repeated("<g>", 5000) + repeated("</g>", 5000))),
         .tooLarge = true},
        {.name = "bomb.svgz",
         .bytes = codec_test::gzipBomb(std::size_t{64} << 20,
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\">"),
         .tooLarge = true},
    };
    writeSolidIco(source("keep.ico"), 16, 16, rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    for (const BadSvg& c : cases) {
        // Drops the messages of the previous case, since the comparison below is with the complete
        // list.
        host.events.clear();
        writeBytes(source(c.name), c.bytes);
        importNamed(source(c.name));
        const std::vector<std::string> expected =
            c.tooLarge ? std::vector<std::string>{"图片" + source(c.name) + "太大, 无法转换为图标."}
                       : std::vector<std::string>{"此文件不存在图标文件", "此文件不存在图标文件!"};
        EXPECT_EQ(host.messages(), expected) << c.name;
        // The list is never cleared in this test, so it also shows that importing keep.ico did not
        // open the editor.
        EXPECT_TRUE(editorFiles.empty()) << c.name;
        EXPECT_EQ(readBytes(current()), before) << c.name;
    }
}

} // namespace
