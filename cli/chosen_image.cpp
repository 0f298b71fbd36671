/*
 * Checks the output's permission and extension, then reads the input and picks the image, stopping
 * at the first failure. Each failure carries the name of the file it concerns.
 */
#include "cli/chosen_image.h"

#include "cli/ico_input.h"

namespace cli {

std::variant<ChosenImage, Failure> readChosenImage(const std::string& input,
                                                   const std::string& output,
                                                   const std::string& extension,
                                                   const ImageFilter& filter, Overwrite overwrite) {
    if (auto allowed = checkOutputAllowed(output, overwrite); !allowed)
        return fileFailure(output, allowed.error());
    if (auto named = checkOutputExtension(output, extension); !named)
        return fileFailure(output, named.error());
    auto bytes = readInputFile(input);
    if (!bytes)
        return fileFailure(input, bytes.error());
    const auto index = chosenImage(*bytes, filter);
    if (!index)
        return Failure{input, index.error().message};
    // The bytes are moved only after chosenImage has looked through them; the index still fits, as
    // their content is unchanged.
    return ChosenImage{std::move(*bytes), *index};
}

} // namespace cli
