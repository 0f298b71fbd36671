// The preview: the BMP background colour and the backdrop gradient.
#include "app/Unit1.h"

// Not built yet: the preview's own commands come with the preview; until
// then these do nothing.
void TIconConverter::SetBMPbackgroundcolor1Click() {}
void TIconConverter::suiColorBox1Change() {}
void TIconConverter::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TIconConverter::Image2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
