/*
 * Filters edits of the size box by comparing the new text with the last one it held and rewriting
 * it in place.
 */
#include "editor/size_text_validator.h"

#include "editor/core/size_area.h"

#include <QLineEdit>
#include <algorithm>

namespace editor {

SizeTextValidator::SizeTextValidator(QLineEdit* box)
    : QValidator(box), box_(box), before_(box->text()) {
    // Keeps before_ equal to the box's text, so validate knows what an edit started from.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    box->setValidator(this);
}

void SizeTextValidator::writeText(const QString& text) {
    writing_ = true;
    box_->setText(text);
    writing_ = false;
}

QValidator::State SizeTextValidator::validate(QString& input, int& position) const {
    // Text from writeText and unchanged text pass unfiltered.
    if (writing_ || input == before_)
        return Acceptable;
    const core::SizeTextEdit kept =
        core::keptSizeText(before_.toStdU16String(), input.toStdU16String(),
                           static_cast<std::size_t>(std::max(position, 0)));
    const QString text = QString::fromStdU16String(kept.text);
    if (text != input) {
        input = text;
        position = static_cast<int>(kept.insertedEnd);
    }
    // Acceptable even after a rewrite, so the box takes the corrected text instead of refusing the
    // edit.
    return Acceptable;
}

} // namespace editor
