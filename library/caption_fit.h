#pragma once
// Fitting a button's caption into the room the style leaves for it.

class QPushButton;

namespace library {

// The room for the caption: the button's contents rectangle, less margin on
// either side, minus the caption's width (negative when it does not fit).
int captionRoom(const QPushButton& button, int margin);

// Lowers the button's font a pixel at a time (to 8 at the least) until its
// caption fits with margin on either side.
void fitCaption(QPushButton& button, int margin);

} // namespace library
