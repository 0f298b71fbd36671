#pragma once
// What the help and about buttons show: the help file next to the program,
// and the about box's text.

#include "app/language.h"
#include "platform/core/base/messages.h"

#include <optional>
#include <string>

namespace app {

// The help files the help button looks for, in this order.
inline constexpr const char* kHelpFileNames[] = {"help.chm", "help.hlp", "help.htm", "help.html",
                                                 "help.txt"};

// The English help page, looked for before the others when the windows speak
// English.
inline constexpr const char* kEnglishHelpFileName = "help_en.html";

// The first help file found in folder (ending in "/"), as a full path; in
// English the English page first.
std::optional<std::string> findHelpFile(const std::string& folder,
                                        Language language = Language::chinese);

// The folder an installed program keeps its data in, from the program's
// folder (ending in "/"): "<prefix>/share/morvane/" for a program in
// "<prefix>/bin/", whatever the prefix, so an install can be moved.
std::string installedDataFolder(const std::string& programFolder);

// The help file next to the program, else the first in its installed data
// folder.
std::optional<std::string> findProgramHelpFile(const std::string& programFolder,
                                               Language language = Language::chinese);

// The about box: the program's four jobs, then the product's page as the
// last line (Yes opens it).
std::string aboutText(const platform::Translator& words = platform::Translator{});

} // namespace app
