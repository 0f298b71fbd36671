#pragma once
// The words for the checker's findings: one plain sentence each, naming
// the readers it concerns.

#include "iconfile/check/finding.h"

#include <string>

namespace cli {

std::string findingMessage(const iconfile::check::Finding& finding);

} // namespace cli
