#pragma once
// Qt wraps a message box's text at about 500 pixels and may break Chinese
// text between any two characters, which splits words like "覆盖吗?". A box
// is widened so that each line of its text fits on one row, as far as the
// screen allows; longer lines still wrap.

class QMessageBox;

namespace platform::ui {

void fitMessageLines(QMessageBox& box);

} // namespace platform::ui
