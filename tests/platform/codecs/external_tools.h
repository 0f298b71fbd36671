#pragma once
// The codec tests check our codecs against readers we did not write: Pillow
// (Debian's /usr/bin/python3) and ImageMagick (/usr/bin/convert). Some of
// their pictures are made by the scripts in this folder.

#include "tests/support/pillow.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <string>

namespace codec_test {

using namespace test_support;

inline std::string scriptPath(const std::string& name) {
    return std::string(MORVANE_SOURCE_DIR) + "/tests/platform/codecs/" + name;
}

} // namespace codec_test
