#include "cli/multi_image_output.h"

#include "cli/engine_reasons.h"
#include "cli/ico_input.h"
#include "cli/part_files.h"
#include "cli/work_folder.h"
#include "iconfile/multi_image_writer.h"

namespace cli {

std::variant<JoinedIcons, Failure> joinIconFiles(const std::vector<std::string>& inputs) {
    // All inputs are read and checked before any work is done.
    std::vector<IcoFile> files;
    files.reserve(inputs.size());
    for (const std::string& input : inputs) {
        auto file = readIcoFile(input);
        if (!file)
            return fileFailure(input, file.error());
        files.push_back(std::move(*file));
    }
    auto work = WorkFolder::create();
    if (!work)
        return fileFailure("", work.error());
    std::vector<std::string> partNames;
    for (const IcoFile& file : files) {
        auto parts = splitKeepingEveryImage(*work, file.path, file.bytes, file.images.size());
        if (const Failure* failure = std::get_if<Failure>(&parts))
            return *failure;
        for (const PartFile& part : std::get<std::vector<PartFile>>(parts))
            partNames.push_back(part.path);
    }
    auto joined = iconfile::buildMultiImageIcoFromFiles(partNames);
    if (!joined)
        return writeFailure(joined.error(), "");
    return JoinedIcons{std::move(*joined)};
}

} // namespace cli
