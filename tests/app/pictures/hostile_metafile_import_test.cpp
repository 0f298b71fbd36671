// Metafiles that ask for far more drawing or memory than their bytes
// suggest, through the import: each reaches the editor, or is refused as a
// picture too large to convert, the current icon kept and the editor never
// opened.
#include "tests/app/pictures/picture_fixture.h"
#include "tests/support/hostile_metafiles.h"

namespace {

using namespace picture_test;

class HostileMetafileImport : public PictureImport,
                              public testing::WithParamInterface<test_support::HostileMetafile> {};

TEST_P(HostileMetafileImport, ReachesTheEditorOrIsRefusedAsTooLarge) {
    const test_support::HostileMetafile& c = GetParam();
    writeSolidIco(source("keep.ico"), 16, 16, platform::rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    host.events.clear();

    writeBytes(source(c.name + ".wmf"), c.file);
    importNamed(source(c.name + ".wmf"));
    if (!c.refusal) {
        EXPECT_EQ(editorFiles, std::vector<std::string>{picture()}) << c.name;
        EXPECT_TRUE(host.messages().empty()) << c.name;
        return;
    }
    EXPECT_EQ(host.messages(), std::vector<std::string>{"图片" + source(c.name + ".wmf") +
                                                         "太大, 无法转换为图标."})
        << c.name;
    EXPECT_TRUE(editorFiles.empty()) << c.name;
    EXPECT_EQ(readBytes(current()), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileMetafileImport,
                         testing::ValuesIn(test_support::hostileMetafiles()),
                         [](const auto& info) { return info.param.name; });

} // namespace
