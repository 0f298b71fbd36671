#pragma once
// Translates the program's "Caption|*.a;*.b|Caption|*.c" dialog filters into
// the name filters of a Qt file dialog.

#include <QString>
#include <QStringList>
#include <string>

namespace platform::ui {

// One Qt name filter per caption/pattern pair, in order: "Caption (*.a *.A *.b *.B)".
// Patterns match case-blind, as on the program's original platform, so each
// extension is listed in both cases; "*.*" matches every file, as there.
// A trailing caption without patterns is dropped.
QStringList qtNameFilters(const std::string& filter);

} // namespace platform::ui
