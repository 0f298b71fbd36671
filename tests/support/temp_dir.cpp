/*
 * Makes a test's scratch folder.
 */
#include "tests/support/temp_dir.h"

namespace test_support {

// Built from folder_, so folder_ must stay declared before root_.
TempDir::TempDir(const std::string& prefix)
    : folder_(newTempFolder(prefix)),
      root_(folder_.path().substr(0, folder_.path().size() - 1)) {}

} // namespace test_support
