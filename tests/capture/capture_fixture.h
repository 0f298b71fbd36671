#pragma once
// A capture dialog opened as the capture command opens it (a red 48 x 48
// preview), on a scripted screen whose every pixel tells where it is.

#include "capture/Selectarea.h"
#include "platform/core/imaging/canvas.h"
#include "platform/ui/scripted_host.h"
#include "tests/capture/open_like_the_command.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>
#include <memory>

namespace capture_test {


inline platform::ColorRef screenColour(platform::ui::ScreenPoint at) {
    return platform::rgb(static_cast<std::uint8_t>(at.x), static_cast<std::uint8_t>(at.y),
                         static_cast<std::uint8_t>((at.x >> 8) | ((at.y >> 8) << 4)));
}

// A picture whose pixels tell where they are, in the display format.
inline platform::Bitmap positionPicture(int width, int height) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pfDevice);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setColour(x, y, screenColour({x + 1000, y + 1000}));
    return picture;
}

class CaptureDialog : public testing::Test {
protected:
    void SetUp() override {
        TForm2::resetUnitState();
        host.screen = screenColour;
        host.screenBounds = {0, 0, 1024, 768};
        dialog = std::make_unique<TForm2>(host);
        openLikeTheCaptureCommand(*dialog);
        dialog->show();
    }

    std::string comboText() const { return dialog->ComboBox1->currentText().toStdString(); }
    std::string label3() const { return dialog->Label3->text().toStdString(); }
    std::string label4() const { return dialog->Label4->text().toStdString(); }

    platform::ui::ScriptedHost host;
    std::unique_ptr<TForm2> dialog;
};

} // namespace capture_test
