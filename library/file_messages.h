#pragma once
// Messages and questions about files that the library window and the main
// window's save command share.

#include <QCoreApplication>
#include <string>

namespace library {

// Asked before a file the user has is replaced.
inline std::string overwriteQuestion(const std::string& target) {
    //: followed by the file's path
    return QCoreApplication::translate("TListIcons", "文件").toStdString() + target +
           //: after the file's path
           QCoreApplication::translate("TListIcons", "已存在.你想覆盖它吗?").toStdString();
}

} // namespace library
