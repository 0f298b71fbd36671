// The translation table: every text of the program's windows is a source
// text of translations/morvane_en.ts with a finished English translation,
// the built .qm gives that translation, and no Chinese text of the program
// is left outside the translation calls (the font name "宋体" aside).
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// One message of the table. It counts as unfinished until its translation element has been read.
struct Entry {
    QString context;
    QString source;
    QString disambiguation;
    QString translation;
    bool finished = false;
};

// Reads the table as a stream and depends on the order of its elements: the context's name before
// its messages, and a message's source and comment before its translation, where the entry is
// stored.
std::vector<Entry> readTs(const QString& path) {
    QFile file(path);
    // An ASSERT can't be used in a function that returns a value. A file that doesn't open is
    // recorded as a failure, and the reading below then yields no entries.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Entry> entries;
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            // Stays in force for all messages that follow, until the next name element.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts from a blank entry, so a message without a comment doesn't inherit the one
            // before it.
            entry = Entry{};
            entry.context = context;
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            entry.disambiguation = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // A finished translation carries no type attribute, an unfinished one does. It has to
            // be read first, because readElementText moves the reader on to the end of the
            // element.
            entry.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            entry.translation = xml.readElementText();
            entries.push_back(entry);
        }
    }
    // A syntax error also ends the loop, so without this check a damaged table would just look
    // like a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

// Looks only for U+4E00 to U+9FFF; a text of Chinese punctuation alone doesn't count.
bool hasChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

const QString kTs = QStringLiteral(MORVANE_SOURCE_DIR "/translations/morvane_en.ts");

TEST(TranslationTable, EveryTextHasAFinishedEnglishOneThatTheBuildGives) {
    const std::vector<Entry> entries = readTs(kTs);
    // Keeps the loop below from passing on a table that came out empty or nearly so.
    ASSERT_GT(entries.size(), 100u);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("morvane_en"), QStringLiteral(MORVANE_TRANSLATIONS_DIR)));
    for (const Entry& e : entries) {
        SCOPED_TRACE((e.context + QLatin1Char('/') + e.source).toStdString());
        EXPECT_FALSE(e.source.isEmpty());
        EXPECT_TRUE(e.finished);
        EXPECT_FALSE(e.translation.isEmpty());
        EXPECT_FALSE(hasChinese(e.translation));
        // translate() takes plain char pointers, so the UTF-8 bytes are kept in locals that
        // outlive the call.
        const QByteArray context = e.context.toUtf8();
        const QByteArray source = e.source.toUtf8();
        const QByteArray disambiguation = e.disambiguation.toUtf8();
        // Looks each text up the way the program would, by context, source and disambiguation, so
        // a built file that lags behind the table shows up as a difference.
        EXPECT_EQ(english.translate(context.constData(), source.constData(),
                                    e.disambiguation.isEmpty() ? nullptr : disambiguation.constData())
                      .toStdString(),
                  e.translation.toStdString());
    }
}

// A C++ string literal with its escapes undone, as the table holds it.
QString unescaped(const QString& literal) {
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (literal[i] != QLatin1Char('\\') || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const QChar next = literal[++i];
        text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
    }
    return text;
}

TEST(TranslationTable, NoChineseTextOfTheProgramIsLeftOutOfIt) {
    std::set<QString> sources;
    for (const Entry& e : readTs(kTs))
        sources.insert(e.source);
    // Inside the quotes it takes either a plain character or a backslash with whatever follows it,
    // so an escaped quote doesn't end the literal. The first capture is the text without its
    // quotes.
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    // Counts the Chinese literals found. The check at the end fails if a wrong folder or pattern
    // leaves the search with next to nothing.
    int literalsSeen = 0;
    for (const char* folder :
         {"app", "library", "capture", "gifpicker", "editor", "iconfile", "platform"}) {
        QDirIterator files(QStringLiteral(MORVANE_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QLatin1String("screenshot_main.cpp")))
                continue; // a tool that makes the documentation's pictures
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            int number = 0;
            for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                ++number;
                const QString code = line.trimmed();
                // Skips whole-line comments and the lines of a block comment that begin with an
                // asterisk.
                if (code.startsWith(QLatin1String("//")) || code.startsWith(QLatin1Char('*')))
                    continue;
                // Cuts off a trailing comment. Without one, indexOf gives -1, and left(-1) returns
                // the whole line.
                const QString beforeComment = line.left(line.indexOf(QLatin1String(" // ")));
                auto matches = literal.globalMatch(beforeComment);
                while (matches.hasNext()) {
                    const QString text = unescaped(matches.next().captured(1));
                    if (!hasChinese(text) || text == QStringLiteral("宋体"))
                        continue;
                    ++literalsSeen;
                    // A literal may be one of the pieces that make a longer text.
                    const bool translated = std::any_of(
                        sources.begin(), sources.end(),
                        [&text](const QString& source) { return source.contains(text); });
                    EXPECT_TRUE(translated)
                        << path.toStdString() << ":" << number << ": \"" << text.toStdString()
                        << "\" is not among the translated texts";
                }
            }
        }
    }
    EXPECT_GT(literalsSeen, 100);
}

} // namespace
