#include "capture/capture_messages.h"

namespace capture {

std::string screenFailureMessage(platform::ui::ScreenFailure failure,
                                 const platform::Translator& words) {
    // The clipboard is the way round: any screenshot tool of the desktop
    // can put the area there.
    const std::string instead =
        words.translate("TForm2", "\n\n可以用桌面的截图工具把区域复制到剪贴板, 再按\"从剪贴板载入\".");
    switch (failure) {
    case platform::ui::ScreenFailure::NoPortal:
        return words.translate(
                   "TForm2",
                   "无法捕获屏幕: 这个 Wayland 桌面没有响应截图请求的桌面门户 (xdg-desktop-portal).") +
               instead;
    case platform::ui::ScreenFailure::PortalDenied:
        return words.translate("TForm2", "无法捕获屏幕: 桌面拒绝了截图请求.") + instead;
    case platform::ui::ScreenFailure::NoScreen:
        break;
    }
    return words.translate("TForm2", "无法读取屏幕图像.") + instead;
}

} // namespace capture
