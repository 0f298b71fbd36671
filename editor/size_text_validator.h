#pragma once
// The size box's guard for text that does not come as a key (a paste, a
// drop, a key sent to the box's line edit itself): what such an edit puts
// in keeps only the characters the key rule lets through.

#include <QString>
#include <QValidator>

class QLineEdit;

namespace editor {

class SizeTextValidator : public QValidator {
public:
    // Guards box (it becomes the box's validator) and follows its text, so
    // that an edit is seen against the text before it.
    explicit SizeTextValidator(QLineEdit* box);

    State validate(QString& input, int& position) const override;

    // The page's own text for the box (the size it shows), written as it is.
    void writeText(const QString& text);

private:
    QLineEdit* box_;
    QString before_;
    bool writing_ = false;
};

} // namespace editor
