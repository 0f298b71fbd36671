#pragma once
// check --fix: a repaired copy of an icon file, or why there can be none.

#include "cli/console.h"
#include "cli/output_files.h"

#include <string>

namespace cli {

int fixIconFile(const Console& console, const std::string& input, const std::string& output,
                Overwrite overwrite);

} // namespace cli
