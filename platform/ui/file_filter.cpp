/*
 * Splits the filter at each bar, takes the parts two by two as caption and patterns, and rewrites
 * the semicolon-separated patterns as Qt's space-separated list with case variants added.
 */
#include "platform/ui/file_filter.h"

namespace platform::ui {

namespace {

QString qtPatterns(const QString& patterns) {
    QStringList out;
    for (const QString& raw : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = raw.trimmed();
        if (pattern.isEmpty())
            continue;
        // "*.*" names every file there, also those without a dot.
        if (pattern == QStringLiteral("*.*")) {
            out << QStringLiteral("*");
            continue;
        }
        out << pattern;
        // "*.Txt" gives "*.Txt *.txt *.TXT"; a pattern without letters adds nothing.
        const QString lower = pattern.toLower();
        const QString upper = pattern.toUpper();
        if (lower != pattern && !out.contains(lower))
            out << lower;
        if (upper != pattern && !out.contains(upper))
            out << upper;
    }
    // The pattern itself is added unchecked, so "*.a;*.A" leaves "*.A" in the list twice until
    // here.
    out.removeDuplicates();
    return out.join(u' ');
}

} // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + qtPatterns(parts[i + 1]) + u')';
    return filters;
}

} // namespace platform::ui
