#pragma once
// File names as the tool prints them in its text output, quoted the way
// GNU tools quote them in their messages, so that every name reads back as
// one shell word and a name can never break a line in two: a plain name
// stays bare, a name with a space or a character the shell treats
// specially is put in single quotes (in double quotes when it holds a
// single quote and nothing that double quotes would change), and control
// characters and bytes that are not UTF-8 are written as $'\n' or
// $'\377'. Readable UTF-8 (a Chinese name, say) is kept as it is.

#include <string>
#include <string_view>

namespace cli {

std::string quoteName(std::string_view name);

} // namespace cli
