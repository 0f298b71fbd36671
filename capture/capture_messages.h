#pragma once
// What the capture dialog tells the user.

#include "platform/core/base/messages.h"
#include "platform/ui/screen.h"

#include <string>

namespace capture {

// Source texts of the dialog's messages (context TForm2).
inline constexpr const char* kNoClipboardPicture = MORVANE_TEXT("TForm2", "剪贴板内没有位图文件．");
inline constexpr const char* kCopiedToClipboard = MORVANE_TEXT("TForm2", "图像已拷贝到剪贴板!");

// Why no area could be grabbed, and what the user can do instead.
std::string screenFailureMessage(platform::ui::ScreenFailure failure,
                                 const platform::Translator& words = platform::Translator{});

} // namespace capture
