// Rule texts written readably in tests: "#" stands for the section separator
// (29), "^" for the phrase separator (30) and "~" for the parameter separator (31).
#pragma once

#include <QString>
#include <ostream>

inline QString RuleText(const char *readable)
{
    QString text = QString::fromUtf8(readable);
    text.replace(u'#', QChar(29)).replace(u'^', QChar(30)).replace(u'~', QChar(31));
    return text;
}

inline QString Readable(QString text)
{
    text.replace(QChar(29), u'#').replace(QChar(30), u'^').replace(QChar(31), u'~');
    return text;
}

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << Readable(text).toStdString() << '"';
}
