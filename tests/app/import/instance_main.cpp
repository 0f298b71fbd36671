// One copy of the program for the two-instance test: the main window on the
// offscreen platform with a scripted host, working in the temporary folder
// given as the first argument. It imports the file given as the second,
// writes its working folder on a line, and closes the window once its
// standard input ends.
#include "app/Unit1.h"
#include "app/application.h"
#include "platform/ui/scripted_host.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: morvane-test-instance TEMP-FOLDER FILE\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app::Application application(argc, argv);
    platform::ui::ScriptedHost host;
    TIconConverter window(host, std::vector<std::string>{}, argv[1]);
    IconConverter = &window;
    window.show();
    window.LoadFileName = argv[2];
    window.suiButton1Tag = 1;
    window.suiButton1Click();
    std::cout << window.WorkFolder << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    window.close();
    IconConverter = nullptr;
    return host.messages().empty() ? 0 : 1;
}
