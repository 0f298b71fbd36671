#pragma once
// The program's texts in the language the application installed, for the
// Qt-free code that builds them from pieces (platform::Translator).

#include "platform/core/base/messages.h"

#include <QCoreApplication>

namespace platform::ui {

class QtTranslator final : public Translator {
public:
    std::string translate(const char* context, const char* sourceText) const override {
        return QCoreApplication::translate(context, sourceText).toStdString();
    }
};

} // namespace platform::ui
