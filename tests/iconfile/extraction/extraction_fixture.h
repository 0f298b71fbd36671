#pragma once
// A fresh work folder and source folder per test, and helpers to write
// sources and read part files back.

#include "iconfile/icon_extractor.h"
#include "platform/core/files/files.h"
#include "platform/core/base/messages.h"
#include "platform/core/executables/pe_reader.h"
#include "tests/platform/pe/pe_builder.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace extraction_test {

using testpe::Bytes;

inline Bytes readAll(const std::string& path) {
    auto bytes = platform::files::readFile(path);
    return bytes ? *bytes : Bytes{};
}

// The block a part file carries (everything behind its 22 bytes of header
// and entry).
inline Bytes partBlock(const std::string& path) {
    const Bytes all = readAll(path);
    return all.size() < 22 ? Bytes{} : Bytes(all.begin() + 22, all.end());
}

class ExtractionTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(work_);
        std::filesystem::create_directories(sources_);
    }

    std::string source(const std::string& name, const Bytes& bytes) {
        const std::string path = sources_ + name;
        EXPECT_TRUE(platform::files::writeFile(path, bytes));
        return path;
    }
    std::string part(const std::string& name) const { return work_ + name; }

    void clearLists() {
        files_.clear();
        lines_.clear();
    }

    const test_support::TempDir folder_{"morvane-extract"};
    const std::string root_ = folder_.root().string();
    const std::string work_ = root_ + "/work/";
    const std::string sources_ = root_ + "/sources/";
    platform::RecordedMessages messages_;
    std::vector<std::string> files_, lines_;
};

// Every test gets an extractor bound to its own work folder.
class FolderExtractionTest : public ExtractionTest {
protected:
    void SetUp() override {
        ExtractionTest::SetUp();
        engine_.emplace(work_, messages_);
    }
    int extract(const std::string& path) { return engine_->ExtractIcons(path, files_, lines_); }
    iconfile::IconExtractor& engine() { return *engine_; }
    std::optional<iconfile::IconExtractor> engine_;
};

inline testpe::BuiltPe peWithIcons(std::vector<Bytes> blocks, bool is64 = false) {
    testpe::PeOptions options;
    options.is64 = is64;
    std::uint32_t number = 1;
    for (auto& block : blocks)
        options.icons.push_back({number++, std::move(block)});
    return testpe::buildPe(options);
}

} // namespace extraction_test
