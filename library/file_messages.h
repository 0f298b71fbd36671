#pragma once
// Messages and questions about files that the library window and the main
// window's save command share.

#include <string>

namespace library {

// Asked before a file the user has is replaced.
inline std::string overwriteQuestion(const std::string& target) {
    return "文件" + target + "已存在.你想覆盖它吗?";
}

} // namespace library
