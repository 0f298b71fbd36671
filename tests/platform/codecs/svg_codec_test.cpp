// SVG pictures: told by their bytes, drawn at the size asked with each fit,
// and kept inside the file and inside the caps whatever the document says.

#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/codecs/svg/svg_codec.h"
#include "tests/platform/codecs/external_tools.h"
#include "tests/platform/codecs/svg_fixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace codec_test;
using platform::Bitmap;
using platform::SvgFailure;
using platform::SvgFit;

// One input for isSvgDocument and the verdict expected of it.
struct SniffCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool svg;
};

TEST(SvgRecognition, TellsAnSvgRootAfterWhateverXmlAllowsBeforeIt) {
    const std::string svg = svgText("");
    // The accepted cases vary what may stand before the root, with '>' placed inside a comment and
    // a quoted entity value so that skipping to the next '>' would go wrong. The refused ones hold
    // an svg element that is not the root, a name that merely starts with svg, or markup that
    // never finishes. The gzip pairs show that the verdict rests on the inflated content and not
    // on the wrapper.
    const SniffCase cases[] = {
        {.name = "bare root", .bytes = bytesOf(svg), .svg = true},
        {.name = "declaration, comment, document type with '>' in its subset",
         .bytes = bytesOf("<?xml version=\"1.0\"?>\n<!-- a > b -->\n<!DOCTYPE svg PUBLIC "
                          "\"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ <!ENTITY ns \"a>b\"> ]>\n" +
                          svg),
         .svg = true},
        {.name = "byte order mark", .bytes = bytesOf("\xEF\xBB\xBF" + svg), .svg = true},
        {.name = "prefixed root", .bytes = bytesOf("<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"/>"),
         .svg = true},
        {.name = "processing instruction first",
         .bytes = bytesOf("<?xml-stylesheet href=\"a.css\"?>" + svg), .svg = true},
        {.name = "gzip holding one", .bytes = gzipped(bytesOf(svg)), .svg = true},
        {.name = "svg inside html", .bytes = bytesOf("<html><body>" + svg + "</body></html>"),
         .svg = false},
        {.name = "longer root name", .bytes = bytesOf("<svgx/>"), .svg = false},
        {.name = "root cut short", .bytes = bytesOf("<svg"), .svg = false},
        {.name = "comment never closed", .bytes = bytesOf("<!-- " + svg), .svg = false},
        {.name = "text before the root", .bytes = bytesOf("hello " + svg), .svg = false},
        {.name = "gzip holding html", .bytes = gzipped(bytesOf("<html/>")), .svg = false},
        {.name = "png signature", .bytes = {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, .svg = false},
        {.name = "empty", .bytes = {}, .svg = false},
    };
    for (const SniffCase& c : cases)
        EXPECT_EQ(platform::isSvgDocument(c.bytes), c.svg) << c.name;
}

platform::Rgba at(const Bitmap& bitmap, int x, int y) { return bitmap.pixel(x, y); }

// Returns a value, so it cannot use the ASSERT macros, which need a void function. A failed
// drawing is recorded with ADD_FAILURE and an empty bitmap goes back, after which the caller
// carries on with its own checks.
Bitmap drawn(const std::string& text, int w, int h, SvgFit fit = SvgFit::stretch) {
    auto bitmap = platform::drawSvg(bytesOf(text), w, h, fit);
    if (!bitmap) {
        ADD_FAILURE() << bitmap.error().detail;
        return {};
    }
    return std::move(*bitmap);
}

TEST(SvgDrawing, GivesStraightColoursWithAlpha) {
    // Half-covered pixels come out of cairo premultiplied; ours are not.
    const Bitmap bitmap = drawn(
        svgText("<rect width=\"16\" height=\"16\" fill=\"rgb(200,100,50)\" fill-opacity=\"0.5\"/>"),
        16, 16);
    ASSERT_EQ(bitmap.pixelFormat(), platform::PixelFormat::pf32bit);
    // Premultiplied, half-opaque (200, 100, 50) is stored as about (100, 50, 25), so these checks
    // fail unless the alpha is divided out again. The tolerance of 1 covers the rounding: 0.5 *
    // 255 is 127.5, and 100 / 128 * 255 gives about 199.
    const platform::Rgba pixel = at(bitmap, 7, 7);
    EXPECT_NEAR(pixel.alpha, 128, 1);
    EXPECT_NEAR(pixel.red, 200, 1);
    EXPECT_NEAR(pixel.green, 100, 1);
    EXPECT_NEAR(pixel.blue, 50, 1);
    // A document that draws nothing leaves a bitmap whose hasAlpha() is false.
    const Bitmap empty = drawn(svgText(""), 4, 4);
    EXPECT_FALSE(empty.hasAlpha());
}

// A 32 x 16 document of three upright bands: green, red (twice as wide), blue.
const std::string kBands =
    svgText("<rect width=\"8\" height=\"16\" fill=\"#00ff00\"/>"
            "<rect x=\"8\" width=\"16\" height=\"16\" fill=\"#ff0000\"/>"
            "<rect x=\"24\" width=\"8\" height=\"16\" fill=\"#0000ff\"/>",
            32, 16);

// Stretch and pad both halve the width, so target column 2 falls on document column 4, in the
// green band. Crop keeps the scale at 1 and cuts 8 columns from each side, so column 2 shows
// document column 10, which is red.
struct FitCase {
    SvgFit fit;
    // What the 16 x 16 target shows at a column of the middle row, and
    // whether its top row is drawn at all.
    std::uint8_t redAt2;
    std::uint8_t greenAt2;
    // Only pad leaves the top row empty, because at half scale the 16 document rows fill just 8 of
    // the target's 16.
    bool topRowDrawn;
};

TEST(SvgDrawing, EachFitKeepsOrBendsTheAspectAsItSays) {
    const FitCase cases[] = {
        {.fit = SvgFit::stretch, .redAt2 = 0, .greenAt2 = 255, .topRowDrawn = true},
        {.fit = SvgFit::pad, .redAt2 = 0, .greenAt2 = 255, .topRowDrawn = false},
        {.fit = SvgFit::crop, .redAt2 = 255, .greenAt2 = 0, .topRowDrawn = true},
    };
    for (const FitCase& c : cases) {
        const Bitmap bitmap = drawn(kBands, 16, 16, c.fit);
        ASSERT_EQ(bitmap.width(), 16);
        EXPECT_EQ(at(bitmap, 2, 8).red, c.redAt2) << int(c.fit);
        EXPECT_EQ(at(bitmap, 2, 8).green, c.greenAt2) << int(c.fit);
        // Column 8 of the target is document column 16 under each of the three fits, the middle of
        // the red band, so it has to be opaque whichever is used.
        EXPECT_EQ(at(bitmap, 8, 8).alpha, 255) << int(c.fit);
        EXPECT_EQ(at(bitmap, 8, 0).alpha != 0, c.topRowDrawn) << int(c.fit);
    }
    // Padded, the 32 x 16 picture takes rows 4 to 11, centred.
    const Bitmap padded = drawn(kBands, 16, 16, SvgFit::pad);
    // The margins are (16 - 8) / 2 = 4 rows above and below. Testing both sides of each edge
    // catches a picture placed one row off, and as the edges fall on whole pixels the alpha is
    // exactly 0 or 255.
    EXPECT_EQ(at(padded, 8, 3).alpha, 0);
    EXPECT_EQ(at(padded, 8, 4).alpha, 255);
    EXPECT_EQ(at(padded, 8, 11).alpha, 255);
    EXPECT_EQ(at(padded, 8, 12).alpha, 0);
}

TEST(SvgDrawing, ADocumentWithoutASizeFillsTheTarget) {
    // There is neither a width and height nor a view box, so the percentages can only resolve
    // against the target. The last pixel, (23, 9), is tested because a smaller assumed size would
    // leave it empty.
    const std::string unsized = "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                "<rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
    const Bitmap bitmap = drawn(unsized, 24, 10);
    EXPECT_EQ(at(bitmap, 23, 9).red, 255);
    EXPECT_EQ(at(bitmap, 23, 9).alpha, 255);
}

TEST(SvgDrawing, OneParsedDocumentDrawsEverySize) {
    // Parses once and then draws repeatedly, so a drawing that altered the parsed document would
    // show in the later sizes. Width and height report the document's own 32 x 16, not a target
    // size.
    auto document = platform::SvgDocument::parse(bytesOf(kBands));
    ASSERT_TRUE(document) << document.error().detail;
    EXPECT_EQ(document->width(), 32);
    EXPECT_EQ(document->height(), 16);
    for (const int side : {1, 16, 256}) {
        auto bitmap = document->draw(side, side, SvgFit::stretch);
        ASSERT_TRUE(bitmap) << side;
        EXPECT_EQ(bitmap->width(), side);
        EXPECT_EQ(bitmap->height(), side);
    }
    // A side of 0 or one past kMaxSvgDrawSide yields an error and no bitmap.
    EXPECT_FALSE(document->draw(0, 16, SvgFit::pad));
    EXPECT_FALSE(document->draw(16, platform::kMaxSvgDrawSide + 1, SvgFit::pad));
}

// What a hostile or broken document must come to.
enum class Outcome { refusedUnreadable, refusedTooLarge, drawnWithoutRed, drawnFilled };

// The outcome selects the checks made in the loop below: a refusal must also be of the right kind,
// and a drawing is examined pixel by pixel.
struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Outcome outcome;
};

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Each of l1 to l9 is ten references to the entity before it, so &l9; stands for 10^9 copies of
// "lol", about 3 GB, from some five hundred bytes of declarations.
std::string billionLaughs() {
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        text += "<!ENTITY l" + std::to_string(i) + " \"" +
                repeated("&l" + std::to_string(i - 1) + ";", 10) + "\">";
    return text + "]>" + svgText("<text y=\"10\">&l9;</text>");
}

TEST(SvgSafety, HostileDocumentsAreRefusedOrDrawnWithinTheFile) {
    TempDir dir("morvane-svg");
    // Red things outside the document, which it must never reach.
    Bitmap red(4, 4, platform::PixelFormat::pf32bit);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            red.setPixel(x, y, {.blue = 0, .green = 0, .red = 255, .alpha = 255});
    // The decoy has to be a real red picture. The image cases pass when no red shows, so an
    // unreadable file here would let them pass without testing anything.
    writeFile(dir.path("red.png"), *platform::encodePng(red));
    const std::string redRect = "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/>";
    writeFile(dir.path("part.svg"), bytesOf(svgText(redRect)));
    // A bare element without a root, so that an external entity expanding to it would put the red
    // rect straight into the svg element.
    writeFile(dir.path("part.xml"), bytesOf(redRect));
    // A style sheet rule outranks a fill attribute, so if the import were followed the blue rect
    // of that case would turn red.
    writeFile(dir.path("red.css"), bytesOf("rect { fill: #ff0000; }"));
    const std::string url = "file://" + dir.root().string() + "/";
    // Blue has no red in it, so the document's own content can never be taken for something loaded
    // from outside.
    const std::string fill = "<rect width=\"16\" height=\"16\" fill=\"#0000ff\"/>";

    // The refusals come in two kinds. Malformed or cut-off input, and the entity cases, must count
    // as unreadable; deep nesting, too many elements and the gzip bomb must count as too large. A
    // huge stated size or view box is no reason to refuse, since it only sets the scale: the
    // bitmap keeps the 16 x 16 asked for.
    const BadCase cases[] = {
        {.name = "truncated XML",
         .bytes = bytesOf(svgText(fill).substr(0, 60)),
         .outcome = Outcome::refusedUnreadable},
        {.name = "image by absolute address",
         .bytes = bytesOf(svgText("<image width=\"16\" height=\"16\" xlink:href=\"" + url +
                                  "red.png\"/>")),
         .outcome = Outcome::drawnWithoutRed},
        {.name = "image by path",
         .bytes = bytesOf(svgText("<image width=\"16\" height=\"16\" href=\"" +
                                  dir.path("red.png").string() + "\"/>")),
         .outcome = Outcome::drawnWithoutRed},
        {.name = "use of another file",
         .bytes = bytesOf(svgText("<use xlink:href=\"" + url + "part.svg#r\"/>")),
         .outcome = Outcome::drawnWithoutRed},
        {.name = "external entity",
         .bytes = bytesOf("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e SYSTEM \"" + url +
                          "part.xml\">]>" + svgText("&e;")),
         .outcome = Outcome::refusedUnreadable},
        {.name = "XInclude",
         .bytes = bytesOf(svgText("<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" "
                                  "href=\"" + url + "part.xml\" parse=\"xml\"/>" )),
         .outcome = Outcome::drawnWithoutRed},
        {.name = "style sheet import",
         .bytes = bytesOf(svgText("<style>@import url(" + url + "red.css);</style>" + fill)),
         .outcome = Outcome::drawnFilled},
        {.name = "billion laughs", .bytes = bytesOf(billionLaughs()),
         .outcome = Outcome::refusedUnreadable},
        {.name = "huge stated size",
         .bytes = bytesOf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000000\" "
                          "height=\"100000000\"><rect width=\"100%\" height=\"100%\" "
                          "fill=\"#0000ff\"/></svg>"),
         .outcome = Outcome::drawnFilled},
        {.name = "view box near 2^31",
         .bytes = bytesOf("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 2147483000 "
                          "2147483000\"><rect width=\"2147483000\" height=\"2147483000\" "
                          "fill=\"#0000ff\"/></svg>"),
         .outcome = Outcome::drawnFilled},
        {.name = "nested ten thousand deep",
         .bytes = bytesOf(svgText(repeated("<g>", 10000) + fill + repeated("</g>", 10000))),
         .outcome = Outcome::refusedTooLarge},
        {.name = "a hundred thousand filtered elements",
         .bytes = bytesOf(svgText("<filter id=\"b\"><feGaussianBlur stdDeviation=\"4\"/></filter>" +
                                  repeated("<rect width=\"16\" height=\"16\" filter=\"url(#b)\"/>",
                                           100000))),
         .outcome = Outcome::refusedTooLarge},
        {.name = "gzip bomb",
         .bytes = gzipBomb(std::size_t{64} << 20, "<svg xmlns=\"http://www.w3.org/2000/svg\">"),
         .outcome = Outcome::refusedTooLarge},
        {.name = "gzip cut short",
         .bytes =
             [&] {
                 auto bytes = gzipped(bytesOf(svgText(fill)));
                 // Half the stream loses the end of the deflate data and the gzip trailer with its
                 // checksum and length, so the inflater never reaches a proper end.
                 bytes.resize(bytes.size() / 2);
                 return bytes;
             }(),
         .outcome = Outcome::refusedUnreadable},
        {.name = "a PNG", .bytes = *platform::encodePng(red), .outcome = Outcome::refusedUnreadable},
    };
    for (const BadCase& c : cases) {
        // The target is square, and so are the documents with the huge size and the huge view box.
        // Padding therefore adds no margin to them, and drawnFilled can ask for an opaque pixel
        // everywhere.
        auto bitmap = platform::drawSvg(c.bytes, 16, 16, SvgFit::pad);
        switch (c.outcome) {
        case Outcome::refusedUnreadable:
        case Outcome::refusedTooLarge:
            // Has to be an ASSERT, because the next check reads error(), which exists only when
            // the drawing failed.
            ASSERT_FALSE(bitmap) << c.name;
            EXPECT_EQ(bitmap.error().kind, c.outcome == Outcome::refusedTooLarge
                                               ? SvgFailure::tooLarge
                                               : SvgFailure::unreadable)
                << c.name << ": " << bitmap.error().detail;
            break;
        case Outcome::drawnWithoutRed:
        case Outcome::drawnFilled:
            ASSERT_TRUE(bitmap) << c.name << ": " << bitmap.error().detail;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const platform::Rgba pixel = at(*bitmap, x, y);
                    // The colour of a fully transparent pixel is ignored, since nothing of it is
                    // visible. Any visible trace of red fails, however faint, so a blended or
                    // scaled decoy is caught as well.
                    ASSERT_FALSE(pixel.red > 0 && pixel.alpha > 0) << c.name << " at " << x << "," << y;
                    // Also demands that the document's own rect was drawn, so that a blank picture
                    // does not pass for a correct one. The drawnWithoutRed cases cannot ask this,
                    // as they hold nothing but the outside reference and may well come out empty.
                    if (c.outcome == Outcome::drawnFilled) {
                        ASSERT_EQ(pixel.alpha, 255) << c.name << " at " << x << "," << y;
                    }
                }
            break;
        }
    }
}

TEST(SvgSafety, AnSvgzInflatesOnlyToItsCap) {
    const auto small = gzipped(bytesOf(svgText("")));
    EXPECT_TRUE(platform::svgDocumentText(small));
    const auto bomb = gzipBomb(std::size_t{1} << 20, "<svg>");
    // The cap is 524288 bytes, half the 1048576 the bomb is built with. The error must say too
    // large and not unreadable, so that a caller can tell a limit from a damaged file.
    auto capped = platform::svgDocumentText(bomb, std::size_t{1} << 19);
    ASSERT_FALSE(capped);
    EXPECT_EQ(capped.error().kind, SvgFailure::tooLarge);
    // Exactly at the cap is still whole.
    const std::vector<std::uint8_t> exact(1000, ' ');
    // A thousand spaces are no SVG and still succeed: svgDocumentText only inflates and leaves
    // judging the content to others. The cap is inclusive, so 1000 bytes pass a cap of 1000 and
    // fail one of 999.
    EXPECT_TRUE(platform::svgDocumentText(gzipped(exact), 1000));
    EXPECT_FALSE(platform::svgDocumentText(gzipped(exact), 999));
}

} // namespace
