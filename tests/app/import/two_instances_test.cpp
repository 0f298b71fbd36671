// Two copies of the program at once: the second one neither empties nor
// uses the working folder of the first, and each ends with its own folder
// empty. In one process with two windows, and as two processes.
#include "library/Unit5.h"
#include "tests/app/support/window_fixture.h"

#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace window_test;
using shell_test::exists;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : platform::files::findFiles(folder, "*"))
        if (name != "." && name != "..")
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

class TwoInstances : public WindowTest {};

TEST_F(TwoInstances, ASecondWindowLeavesTheFirstsFilesAloneWhileItRunsAndAfter) {
    writeMultiIco(source("three.ico"), {16, 32, 48});
    writeSolidIco(source("one.ico"), 24, 24, colourOf(4));
    const std::string first = window->WorkFolder;
    ASSERT_EQ(first, temp.path() + "ic_temp/");

    std::vector<std::string> seenOpen, seenDuring, seenAfter;
    std::string second;
    host.modalScripts.push_back([&](QDialog& dialog) -> std::optional<int> {
        // The first window's library is open on its part files.
        seenOpen = namesIn(first);
        {
            TIconConverter other(host, std::vector<std::string>{}, temp.path());
            second = other.WorkFolder;
            other.LoadFileName = source("one.ico");
            other.suiButton1Tag = 1;
            other.suiButton1Click();
            EXPECT_TRUE(exists(second + "mvtemp.ico"));
            seenDuring = namesIn(first);
            other.close();
            EXPECT_TRUE(namesIn(second).empty());
        }
        seenAfter = namesIn(first);
        auto& library = dynamic_cast<TListIcons&>(dialog);
        library.SelectedIndex = 2;
        library.BitBtn7->click();
        return std::nullopt;
    });
    importNamed(source("three.ico"));

    EXPECT_EQ(seenOpen.size(), 3u) << "three part files";
    EXPECT_EQ(seenDuring, seenOpen);
    EXPECT_EQ(seenAfter, seenOpen);
    EXPECT_NE(second, first);
    EXPECT_FALSE(exists(second)) << "the second copy's own folder goes with it";
    // The first window's icon is the one it chose, and it can still be saved.
    EXPECT_EQ(imagesOf(readBytes(current())).at(0).entry.width, 48);
    EXPECT_TRUE(host.messages().empty());

    window->close();
    EXPECT_TRUE(namesIn(first).empty());
}

// A copy of the program in a process of its own (morvane-test-instance):
// it says its working folder on a line once it has imported its file, and
// closes its window when its input ends.
class Instance {
public:
    Instance(const std::string& tempFolder, const std::string& file) {
        int input[2], output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<std::string> words{MORVANE_TEST_INSTANCE, tempFolder, file};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned =
            ::posix_spawn(&child_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + words[0]);
        input_ = input[1];
        output_ = ::fdopen(output[0], "r");
    }
    ~Instance() {
        close();
        if (output_ != nullptr)
            std::fclose(output_);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The line the copy writes once it is ready: its working folder.
    std::string workFolder() {
        char line[4096] = {};
        if (std::fgets(line, sizeof line, output_) == nullptr)
            return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    // Ends its input, so it closes its window, and waits for it to exit.
    int close() {
        if (input_ >= 0)
            ::close(std::exchange(input_, -1));
        if (child_ <= 0)
            return exitStatus_;
        int status = 0;
        ::waitpid(std::exchange(child_, 0), &status, 0);
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitStatus_;
    }

private:
    pid_t child_ = 0;
    int input_ = -1;
    FILE* output_ = nullptr;
    int exitStatus_ = -1;
};

TEST_F(TwoInstances, TwoProcessesEachKeepTheirFilesAndCloseWithTheirFoldersEmpty) {
    const shell_test::TempFolder shared;
    writeSolidIco(source("first.ico"), 32, 32, colourOf(1));
    writeSolidIco(source("second.ico"), 16, 16, colourOf(2));

    Instance first(shared.path(), source("first.ico"));
    const std::string firstFolder = first.workFolder();
    ASSERT_EQ(firstFolder, shared.path() + "ic_temp/");
    const Bytes firstIcon = readBytes(firstFolder + "mvtemp.ico");
    ASSERT_FALSE(firstIcon.empty());

    {
        Instance second(shared.path(), source("second.ico"));
        const std::string secondFolder = second.workFolder();
        ASSERT_FALSE(secondFolder.empty());
        EXPECT_NE(secondFolder, firstFolder);
        EXPECT_TRUE(exists(secondFolder + "mvtemp.ico"));
        EXPECT_EQ(readBytes(firstFolder + "mvtemp.ico"), firstIcon) << "while the second runs";
        EXPECT_EQ(second.close(), 0);
        EXPECT_FALSE(exists(secondFolder));
    }
    EXPECT_EQ(readBytes(firstFolder + "mvtemp.ico"), firstIcon) << "after the second closed";
    EXPECT_EQ(namesIn(firstFolder), std::vector<std::string>{"mvtemp.ico"});

    EXPECT_EQ(first.close(), 0);
    EXPECT_TRUE(exists(firstFolder));
    EXPECT_TRUE(namesIn(firstFolder).empty());
}

} // namespace
