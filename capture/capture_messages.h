#pragma once
// What the capture dialog tells the user.

#include "platform/ui/screen.h"

#include <string>

namespace capture {

inline constexpr const char* kNoClipboardPicture = "剪贴板内没有位图文件．";
inline constexpr const char* kCopiedToClipboard = "图像已拷贝到剪贴板!";

// Why no area could be grabbed, and what the user can do instead.
std::string screenFailureMessage(platform::ui::ScreenFailure failure);

} // namespace capture
