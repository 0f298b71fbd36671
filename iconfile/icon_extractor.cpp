/*
 * Puts int results and user messages on top of the extraction engine. The overloads that take a
 * path read the file and pass its bytes to the IconSource overloads, which call the engine and
 * hand it this object where it needs a resource table. Failures become text in programMessage and
 * are shown through tell. The table outlives each call, so the steps of the executable road build
 * on one another only when called on the same object.
 */
#include "iconfile/icon_extractor.h"

#include "platform/core/files/files.h"

#include <utility>

namespace iconfile {

using Kind = ExtractionFailureKind;

// The path is joined on untranslated: with words left as they are, an unreadable a.ico gives
// 无法打开a.ico!
std::string programMessage(const ExtractionFailure& failure, const platform::Translator& words) {
    switch (failure.kind) {
    case Kind::IconFileUnreadable:
        return words.translate("IconExtractor", "无法打开") + failure.path +
               words.translate("IconExtractor", "!");
    case Kind::ExecutableUnreadable:
        return words.translate("IconExtractor", "无法打开文件") + failure.path;
    case Kind::NoPeHeader:
        return words.translate("IconExtractor", "此文件不存在图标文件");
    case Kind::NotLoadableAsData:
        return {};
    }
    // The switch has no default, so a compiler can warn about a new kind without a case; this
    // return covers a value outside the listed ones.
    return {};
}

IconExtractor::IconExtractor(std::string workFolder, platform::MessageSink& messages)
    : workFolder_(std::move(workFolder)), messages_(messages) {}

void IconExtractor::tell(const ExtractionFailure& failure) {
    // The message sink also serves as the translator here. A failure with an empty message shows
    // nothing.
    if (std::string message = programMessage(failure, messages_); !message.empty())
        messages_.showMessage(message);
}

// ---- ExtractIcons --------------------------------------------------------

int IconExtractor::ExtractIcons(const std::string& sourcePath, std::vector<std::string>& PartFiles,
                                std::vector<std::string>& PartDescriptions) {
    const auto bytes = readIconSource(sourcePath);
    if (!bytes) {
        tell(bytes.error());
        // An unreadable ICO file returns -1 and leaves the table alone. Other read failures empty
        // the table and return the length of the caller's list, so 3 earlier parts still give 3.
        if (bytes.error().kind == Kind::IconFileUnreadable)
            return -1;
        IconResourceCount = 0;
        return static_cast<int>(PartFiles.size());
    }
    return ExtractIcons(IconSource{sourcePath, *bytes}, PartFiles, PartDescriptions);
}

int IconExtractor::ExtractIcons(const IconSource& source, std::vector<std::string>& PartFiles,
                                std::vector<std::string>& PartDescriptions) {
    std::vector<std::size_t> numbers;
    return ExtractIcons(source, PartFiles, PartDescriptions, numbers);
}

int IconExtractor::ExtractIcons(const IconSource& source, std::vector<std::string>& PartFiles,
                                std::vector<std::string>& PartDescriptions,
                                std::vector<std::size_t>& PartNumbers) {
    // Cleared before the engine runs, so a failed extraction does not leave the path of an earlier
    // call behind.
    unwrittenPart_.clear();
    // The length of PartFiles tells the engine how many parts the caller already has: with 2
    // listed, an executable's first new part gets number 2.
    auto extraction = extractIcons(source, workFolder_, *this, PartFiles.size());
    if (!extraction) {
        tell(extraction.error());
        return static_cast<int>(PartFiles.size());
    }
    for (ExtractedPart& part : extraction->parts) {
        // The list's length before the push is the line's index: 0 for an empty list, 5 when five
        // lines stand. All three lists grow by one per part, so lists of equal length on entry
        // keep matching positions. The path is moved last, once the other fields are used.
        PartDescriptions.push_back(
            iconDescription(PartDescriptions.size(), part.width, part.height, part.bits));
        PartNumbers.push_back(part.number);
        PartFiles.push_back(std::move(part.path));
    }
    // Stops at the first unwritten part, since a full folder would otherwise bring one message per
    // image. Images skipped for other reasons are not told.
    for (const SkippedImage& skipped : extraction->skipped)
        if (skipped.reason == SkipReason::NotWritten) {
            unwrittenPart_ = skipped.file;
            messages_.showMessage(messages_.translate("IconExtractor", "无法写入文件") +
                                  unwrittenPart_);
            break;
        }
    return static_cast<int>(PartFiles.size());
}

// ---- WriteIconPart -------------------------------------------------------

int IconExtractor::WriteIconPart(std::int64_t offset, std::uint32_t size,
                                 const std::string& partName, const std::string& sourcePath,
                                 int& width, int& height, int& bits) {
    const auto bytes = readIconSource(sourcePath);
    // The reason for a failed read is dropped: the caller gets 1 and the user sees no message.
    if (!bytes)
        return 1;
    return WriteIconPart(offset, size, partName, IconSource{sourcePath, *bytes}, width, height,
                         bits);
}

int IconExtractor::WriteIconPart(std::int64_t offset, std::uint32_t size,
                                 const std::string& partName, const IconSource& source, int& width,
                                 int& height, int& bits) {
    const auto written = writeIconPart(source.bytes, offset, size, partName);
    if (!written)
        return 1;
    // The three outputs are set only on success; with a result of 1 the caller's values stay as
    // they were.
    width = written->width;
    height = written->height;
    bits = written->bits;
    return 0;
}

// ---- ScanResourceSection -------------------------------------------------

int IconExtractor::ScanResourceSection(const std::string& sourcePath) {
    const auto bytes = platform::files::readFile(sourcePath);
    if (!bytes) {
        // Without this, the table would still show the previous file's count after a failed read.
        IconResourceCount = 0;
        tell(ExtractionFailure{Kind::ExecutableUnreadable, sourcePath, bytes.error().message});
        return 1;
    }
    return ScanResourceSection(IconSource{sourcePath, *bytes});
}

int IconExtractor::ScanResourceSection(const IconSource& source) {
    const auto scanned = scanResourceSection(source, *this);
    if (!scanned) {
        tell(scanned.error());
        return 1;
    }
    return 0;
}

// ---- FindIconResources ---------------------------------------------------

int IconExtractor::FindIconResources(const std::string& sourcePath) {
    const auto bytes = platform::files::readFile(sourcePath);
    // An unreadable file gives the same 2 as one the engine cannot load, and no message.
    if (!bytes)
        return 2;
    return FindIconResources(IconSource{sourcePath, *bytes});
}

int IconExtractor::FindIconResources(const IconSource& source) {
    return findIconResources(source, *this) ? 0 : 2;
}

// ---- CheckIconImage ------------------------------------------------------

int IconExtractor::CheckIconImage(std::int64_t offset, std::uint32_t size,
                                  const std::string& sourcePath) {
    const auto bytes = platform::files::readFile(sourcePath);
    if (!bytes) {
        // Told to the user, and also counted as an unusable image.
        tell(ExtractionFailure{Kind::ExecutableUnreadable, sourcePath, bytes.error().message});
        return 1;
    }
    return CheckIconImage(offset, size, IconSource{sourcePath, *bytes});
}

int IconExtractor::CheckIconImage(std::int64_t offset, std::uint32_t size,
                                  const IconSource& source) {
    // The engine returns a reason to pass the block over, or nothing for a usable one, so a value
    // means 1.
    return checkIconImage(source.bytes, offset, size) ? 1 : 0;
}

} // namespace iconfile
