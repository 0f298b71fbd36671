#pragma once
// What topng and tobmp convert: the one image of an input that the filters
// choose, read once the output is known to be allowed and named for what
// is written.

#include "cli/console.h"
#include "cli/image_filter.h"
#include "cli/output_files.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace cli {

struct ChosenImage {
    std::vector<std::uint8_t> file; // the whole input
    std::size_t index = 0;          // of the image chosen in it
};

// Fails, naming the file at fault, when output may not be written or does
// not end in extension, when input cannot be read, or when no image of it
// passes filter.
std::variant<ChosenImage, Failure> readChosenImage(const std::string& input,
                                                   const std::string& output,
                                                   const std::string& extension,
                                                   const ImageFilter& filter, Overwrite overwrite);

} // namespace cli
