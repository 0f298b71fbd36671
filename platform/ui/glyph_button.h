#pragma once
// A push button with a glyph above its caption: the glyph sits `margin`
// pixels below the top edge and the caption follows `spacing` pixels below
// the glyph, both centred across the button.

#include <QIcon>
#include <QPushButton>

namespace platform::ui {

class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    explicit GlyphButton(const QString& caption, QWidget* parent = nullptr);

    void setGlyph(const QIcon& glyph, QSize size);
    const QIcon& glyph() const { return glyph_; }
    QSize glyphSize() const { return glyphSize_; }
    void setMargin(int margin);
    void setSpacing(int spacing);
    int margin() const { return margin_; }
    int spacing() const { return spacing_; }

    // Where the glyph and the caption are drawn, in button coordinates.
    QRect glyphRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon glyph_;
    QSize glyphSize_{32, 32};
    int margin_ = 5;
    int spacing_ = 0;
};

} // namespace platform::ui
