#pragma once
// What the help and about buttons show: the help file next to the program,
// and the about box's text.

#include <optional>
#include <string>

namespace app {

// The help files the help button looks for, in this order.
inline constexpr const char* kHelpFileNames[] = {"help.chm", "help.hlp", "help.htm", "help.html",
                                                 "help.txt"};

// The first help file found in folder (ending in "/"), as a full path.
std::optional<std::string> findHelpFile(const std::string& folder);

// The about box: the program's four jobs, then the product's page as the
// last line (Yes opens it).
std::string aboutText();

} // namespace app
