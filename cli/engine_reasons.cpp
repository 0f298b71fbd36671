/*
 * Puts the icon engine's failure kinds and skip reasons into words a command can print. Kinds with
 * a fixed cause get a sentence of the tool's own, while those whose detail lies in the engine's
 * message pass it on. Each switch is followed by a return that catches whatever it does not
 * settle.
 */
#include "cli/engine_reasons.h"

#include "iconfile/ico_format.h"

#include <cstring>

namespace cli {

using iconfile::ExtractionFailureKind;
using iconfile::SkipReason;
using iconfile::WriteFailureKind;

Failure extractionFailure(const iconfile::ExtractionFailure& failure) {
    switch (failure.kind) {
    case ExtractionFailureKind::IconFileUnreadable:
    case ExtractionFailureKind::ExecutableUnreadable:
        // These messages may begin with the path; fileFailure takes it off so that report does not
        // print it twice.
        return fileFailure(failure.path, platform::Error{failure.message});
    case ExtractionFailureKind::NoPeHeader:
        return Failure{failure.path,
                       "no icon images found: not an ICO or CUR file, nor a Windows program "
                       "(no PE header)"};
    case ExtractionFailureKind::NotLoadableAsData:
        return Failure{failure.path, "no icon images found: not a Windows executable"};
    }
    // A kind not listed above still gets the engine's own message.
    return Failure{failure.path, failure.message};
}

std::string skippedReason(const iconfile::SkippedImage& skipped) {
    const std::string image = "image " + std::to_string(skipped.index);
    switch (skipped.reason) {
    case SkipReason::BlockOutsideFile:
        return image + " lies outside the file";
    case SkipReason::BlockTooSmall:
        return image + " is too small to be an icon image";
    case SkipReason::NotAnIconImage:
        return image + " is not an icon image the program can use";
    case SkipReason::NotWritten:
        // The detail grows with what is known: no file name gives the bare sentence, a file name
        // is added when there is one, and a cause other than 0 is read as an errno value and adds
        // the system's text for it.
        if (skipped.file.empty())
            return image + " could not be written";
        return image + " could not be written to " + skipped.file +
               (skipped.cause != 0 ? std::string(": ") + std::strerror(skipped.cause) : "");
    case SkipReason::CopyLimit:
        return image + " repeats bytes of the file already copied " +
               std::to_string(iconfile::kMaxCopiesOfSource) + " times over";
    }
    return image + " was passed over";
}

Failure writeFailure(const iconfile::WriteFailure& failure, const std::string& subject) {
    // Both choices are existing strings, so the reference copies nothing and stays valid for the
    // whole call.
    const std::string& file = failure.file.empty() ? subject : failure.file;
    switch (failure.kind) {
    case WriteFailureKind::NoFileName:
        return Failure{file, "no file name to write to"};
    case WriteFailureKind::NoIcon:
        return Failure{file, "holds no icon image to convert"};
    case WriteFailureKind::UnsupportedBitCount:
        return Failure{file, "the image's bit count cannot be written: " + failure.message};
    case WriteFailureKind::TooManyImages:
        return Failure{file, "more images than one ICO file can hold: " + failure.message};
    case WriteFailureKind::TooLarge:
        return Failure{file, "the result would be larger than an ICO file can address"};
    case WriteFailureKind::CannotEncode:
        return Failure{file, "cannot encode the picture: " + failure.message};
    // These leave the switch for the fileFailure call below, which also serves a kind not listed
    // here.
    case WriteFailureKind::SourceUnreadable:
    case WriteFailureKind::SourceDamaged:
    case WriteFailureKind::CannotWrite:
        break;
    }
    // These carry the file services' or the reader's own words.
    return fileFailure(file, platform::Error{failure.message});
}

} // namespace cli
