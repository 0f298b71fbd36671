/*
 * Turns a finding into one English sentence: the code picks the wording, and the finding's numbers
 * are set into it by small formatting helpers. What those numbers mean changes with the code, so
 * the same field is a byte offset in one sentence and an image number or a width in another.
 * Whoever produces a finding has to fill the fields as the sentence for its code reads them.
 * Severity, code name and the finding's own image number are left out here, because the callers
 * put them around the sentence.
 */
#include "cli/check_messages.h"

#include <string>

namespace cli {

namespace {

using iconfile::check::Finding;
using enum iconfile::check::FindingCode;

std::string n(std::int64_t value) {
    return std::to_string(value);
}

std::string size(std::int64_t width, std::int64_t height) {
    return n(width) + "x" + n(height);
}

// Joins sizes as a reader would say them: 16, 32, 48 becomes "16, 32 or 48", two sizes become "16
// or 32", and one stands alone. An empty list gives an empty string.
std::string sizeList(const std::vector<int>& sizes) {
    std::string list;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The separator goes before an item, so the first gets none; the last is known by i + 1
        // being the list's length and gets " or ".
        if (i > 0)
            list += i + 1 == sizes.size() ? " or " : ", ";
        list += std::to_string(sizes[i]);
    }
    return list;
}

// Only a count of exactly 1 takes the singular, so 0 reads "0 images". The words may include a
// verb that has to agree with the count.
std::string plural(std::int64_t count, const char* one, const char* many) {
    return n(count) + " " + (count == 1 ? one : many);
}

} // namespace

// Each case returns, and there is no default, so a compiler that warns about unhandled enumerators
// can point here when a code is added without its sentence.
std::string findingMessage(const Finding& f) {
    switch (f.code) {
    case HeaderReserved:
        return "the header's reserved field is " + n(f.stated) +
               ", not 0: Pillow and GdkPixbuf do not take the file for an icon";
    case HeaderType:
        return "the header's type is " + n(f.stated) +
               ", neither 1 (icon) nor 2 (cursor): Pillow, GdkPixbuf and Windows refuse the file";
    case NoImages:
        return "no image is listed: every reader shows nothing";
    // stated is the count from the header, actual the number of entries found. With 3 and 1 it
    // reads "the count promises 3 images but only 1 entry is there", which is why the verb is
    // passed to plural along with the noun.
    case CountPastEnd:
        return "the count promises " + plural(f.stated, "image", "images") +
               " but only " + plural(f.actual, "entry is", "entries are") +
               " there before the images' data: Pillow and icotool refuse the file, others "
               "show what fits";
    // stated is the byte where the block ends and actual the file's length, both in bytes.
    case BlockOutsideFile:
        return "its block ends at byte " + n(f.stated) + " of a file of " + n(f.actual) +
               " bytes: no reader can show it, and Pillow and icotool refuse the whole file";
    // A negative stated is a marker for an overlap with the directory, not an image number; from 0
    // up it is the number of the other image that shares the bytes.
    case BlocksOverlap:
        return f.stated < 0 ? "its block starts inside the directory: readers that check "
                              "the layout (wine's resource compiler, icotool) refuse it"
                            : "its block shares bytes with that of image " + n(f.stated) +
                                  ": readers that check the layout (icotool, wine's resource "
                                  "compiler) refuse the file";
    case UnreferencedBytes:
        return plural(f.actual, "byte", "bytes") +
               " between the blocks belong to no image: readers skip them, they only add weight";
    case TrailingBytes:
        return plural(f.actual, "byte", "bytes") +
               " after the last block belong to no image: readers skip them, they only add weight";
    case HeaderUnreadable:
        return "its block starts with neither a bitmap header nor a PNG header: no reader can "
               "show it";
    // The one sentence that uses the finding's reason text, set in brackets as it comes.
    case Undecodable:
        return "it cannot be decoded (" + f.reason +
               "): readers show nothing, or a broken picture, at its size";
    case MissingResource:
        return "the group names icon resource " + n(f.stated) +
               ", which the file does not hold: Windows shows no picture at that size";
    // The stated pair is the size in the directory entry and the actual pair the bitmap's own: 32,
    // 32 and 48, 48 read "the entry says 32x32 but the bitmap is 48x48".
    case EntrySize:
        return "the entry says " + size(f.stated, f.statedHeight) + " but the bitmap is " +
               size(f.actual, f.actualHeight) +
               ": Windows and browsers pick images by their entries and draw this one at the "
               "wrong size";
    case PngEntryMismatch:
        return "the entry says " + size(f.stated, f.statedHeight) + " but the PNG header " +
               size(f.actual, f.actualHeight) +
               ": Windows and browsers pick it by the entry, Pillow warns and takes the header";
    case EntryColourCount:
        return "the entry's colour count is " + n(f.stated) + " where " + n(f.actual) +
               " is standard: Windows weighs it when it picks an image";
    case EntryPlanes:
        return "the entry says " + n(f.stated) +
               " planes, not 1: Windows picks by planes times bits and may prefer this image";
    case EntryBitCount:
        return "the entry says " + n(f.stated) + " bits but the image has " + n(f.actual) +
               ": Windows picks by the entry and may choose another depth than the best";
    case EntryBitCountUnset:
        return "the entry states no bit count (the image has " + n(f.actual) +
               "): Windows guesses the depth from the colour count when it picks an image";
    case EntryReserved:
        return "the entry's reserved byte is " + n(f.stated) +
               ", not 0: strict readers may refuse it";
    // stated appears twice on purpose: the bit count sits in the byte meant for the number of
    // colours, so an 8 written as bits is taken for 8 colours.
    case OldEntryLayout:
        return "the entry holds the bit count " + n(f.stated) +
               " in its colour-count byte and no planes or bit count, as older single-image "
               "writers did: Windows takes it for an image of " +
               n(f.stated) + " colours when it picks one";
    // Here stated and statedHeight are the hot spot's two coordinates, not a size; only the actual
    // pair is the image's width and height.
    case HotspotOutside:
        return "the hot spot (" + n(f.stated) + ", " + n(f.statedHeight) + ") lies outside the " +
               size(f.actual, f.actualHeight) +
               " image: Windows and X11 clip it, so the cursor points elsewhere";
    case BitFields16:
        return "a 16-bit image with bit fields: GdkPixbuf, Qt, ImageMagick and icotool refuse "
               "it, wine draws it without its mask";
    case PngBelow256:
        return "a " + size(f.stated, f.statedHeight) +
               " image stored as PNG: Windows before Vista and older readers do not read "
               "it; only images of 256 pixels need PNG";
    // The stated pair is the image's size, while actual is a number of bytes and not a width.
    case Bmp256:
        return "a " + size(f.stated, f.statedHeight) + " image stored as a bitmap (" + n(f.actual) +
               " bytes): wine's LoadImageW skips it, and PNG would be far smaller";
    // stated is the number of the image that stands ahead of the PNG one.
    case PngNotFirst:
        return "the largest image is stored as PNG but image " + n(f.stated) +
               " comes first: GdkPixbuf (and with it GTK file managers) then draws a wrong "
               "picture; put the PNG-form image first";
    // stated is the number of the other image of the pair; the finding's own number comes from the
    // caller's prefix.
    case DuplicateImage:
        return "the same size and bit count as image " + n(f.stated) +
               ": each reader shows only one of them, not always the same one";
    case AlphaAllZero:
        return "a 32-bit image whose alpha bytes are all 0: Pillow, GdkPixbuf, Qt and browsers "
               "show it fully transparent, Windows draws it through its mask";
    // stated counts the pixels that disagree and actual is the total they are taken from.
    case AlphaAgainstMask:
        return n(f.stated) + " of its " + n(f.actual) +
               " pixels have alpha and mask that disagree: Windows draws by the alpha, readers "
               "that use the mask (icotool, wine at low colour depths) show other pixels";
    // The missing sizes come from the finding's list, not from stated or actual, and are joined in
    // the order given.
    case MissingShellSizes:
        return "no " + sizeList(f.sizes) +
               "-pixel image: Windows scales another one for its lists, the taskbar and "
               "Explorer's large views, and it looks blurred";
    case MissingFaviconSizes:
        return "no " + sizeList(f.sizes) +
               "-pixel image: browsers scale another one for tabs, bookmarks and shortcuts";
    }
    // Reached only by a code that has no case above; it keeps the function returning a string for
    // such a value.
    return "unknown finding";
}

} // namespace cli
