/*
 * Judges from the arguments and three environment variables alone whether a window could open,
 * without starting Qt.
 */
#include "app/graphical_session.h"

#include <string_view>

namespace app {

namespace {

bool isSet(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    // A variable that is set but empty counts as not set.
    return value != nullptr && *value != '\0';
}

} // namespace

bool graphicalSessionMayExist(std::span<char* const> arguments, const EnvironmentLookup& lookup) {
    // Starts at 1 to skip the program's name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (word == "--")
            break;
        if (word == "-platform" || word == "--platform" || word.starts_with("-platform="))
            return true;
    }
    return isSet(lookup, "QT_QPA_PLATFORM") || isSet(lookup, "DISPLAY") ||
           isSet(lookup, "WAYLAND_DISPLAY");
}

} // namespace app
