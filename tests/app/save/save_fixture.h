#pragma once
// The save command's tests: a current icon in place and the save dialog
// answered by the test.

#include "tests/app/support/window_fixture.h"

#include <QAction>

namespace save_test {

using namespace window_test;

// Alpha 0 in the left quarter, 128 in the second, 255 in the right half.
inline int quarters(int x, int) {
    return x < 8 ? 0 : x < 16 ? 128 : 255;
}

class Save : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeIcon(current(), alphaIcon(32, 32, quarters), 32);
        currentBytes = readBytes(current());
    }
    void answerDialog(const std::string& path, int filterIndex) {
        host.saveResults.push_back(platform::ui::FileDialogResult{path, filterIndex});
    }
    std::vector<std::string> filesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const std::string& name : platform::files::findFiles(folder, "*"))
            if (name != "." && name != "..")
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string insertQuestion(const std::string& target) const {
        return "图标文件" + target + "已存在. 你想插入当前图标或覆盖吗?\n\n'Yes' 插入,'No' 覆盖.";
    }

    Bytes currentBytes;
};

} // namespace save_test
