#pragma once
// A file dialog of the library window as the window's actions see it: a
// Tag, a FileName and a Title on top of the request the host shows. A Tag
// of 1 lets an action take FileName as chosen without showing anything
// (the save command drives an unseen library window that way).

#include "platform/ui/host.h"

#include <string>

namespace library {

struct FileDialog {
    enum class Kind { Open, Save };

    Kind kind = Kind::Open;
    platform::ui::FileDialogRequest request; // form name and filter
    std::string Title;
    std::string FileName;
    int Tag = 0;

    // Shows the dialog through the host, starting from FileName; true when
    // the user confirmed a file, which then is the new FileName.
    bool Execute(platform::ui::Host& host);
};

} // namespace library
