#pragma once
// The picture import through the main window with the scripted host: the
// editor seam records the picture it is given and answers as the test
// says; pictures are made to order.

#include "app/picture_editor.h"
#include "gifpicker/Gifload.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "tests/app/support/window_fixture.h"
#include "tests/support/picture_writers.h"

#include <optional>
#include <string>
#include <vector>

namespace picture_test {

using namespace window_test;

// A bitmap whose pixel (x, y) is (x, y, 90) with alpha alpha(x, y).
inline platform::Bitmap gradient(int width, int height, platform::PixelFormat format,
                                 int (*alpha)(int, int) = nullptr) {
    platform::Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y,
                            platform::Rgba{90, static_cast<std::uint8_t>(y),
                                           static_cast<std::uint8_t>(x),
                                           static_cast<std::uint8_t>(alpha ? alpha(x, y) : 0)});
    return bitmap;
}

class PictureImport : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->pictureEditor = [this](const std::string& file) -> std::optional<platform::IconImage> {
            editorFiles.push_back(file);
            auto bytes = platform::files::readFile(file);
            if (bytes)
                if (auto decoded = platform::decodeBmp(*bytes))
                    editorPicture = *decoded;
            if (!finishEditor)
                return std::nullopt;
            return app::pictureAsIcon(file);
        };
    }

    std::string picture() const { return window->WorkFolder + "mvtemp.bmp"; }

    int modalRuns() const {
        int runs = 0;
        for (const auto& event : host.events)
            runs += event.kind == platform::ui::HostEvent::Kind::Modal;
        return runs;
    }

    // The picker picks frame index with a release on its slot.
    void scriptGifChoice(int frame) {
        host.modalScripts.push_back([frame](QDialog& dialog) -> std::optional<int> {
            auto& picker = dynamic_cast<TGifLoader&>(dialog);
            picker.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0,
                                 picker.GifPicture.Height() * frame + 1);
            return 1;
        });
    }

    bool finishEditor = true;
    std::vector<std::string> editorFiles;
    platform::Bitmap editorPicture;
};

} // namespace picture_test
