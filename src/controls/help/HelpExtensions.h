// The context-help texts: the help text database, read once from "Help
// Text.tsv" in the resources folder when a topic is first asked for, maps a
// topic ("timer-name") to an HTML fragment in Qt's rich-text subset. Topics
// match regardless of case.
//
// The file: UTF-8, one record per line (LF, CRLF or CR), the first line a
// header. Fields are split at TABs: the topic, the help text, then link fields
// "address:title" (address without scheme) up to the first empty one. A field
// starting with a double quote loses its first and last character; doubled
// quotes become one. A record is stored as its text, a blank and a list of
// links (nothing after the blank without links); the last of several records
// of one topic wins; a line of fewer than two fields is skipped.
#pragma once

#include "common/values/Dictionary.h"

#include <QByteArray>
#include <QString>

namespace HelpExtensions {

// Replaces the database by what the resources' help file holds, read when a
// topic is first asked for: start-up does not wait for it. A missing or
// unreadable file gives an empty database and, when unreadable, one log line.
void HelpTextDatabaseInit();
// The same from another file (tests).
void HelpTextDatabaseInitFromFile(const QString &path);
// The database; empty before the first init.
const Dictionary &HelpTextDatabase();
bool HasTopic(const QString &topic);
// The topic's fragment, or defaultText when it is not in the database.
QString TopicText(const QString &topic, const QString &defaultText = {});

// The records of a whole help file's bytes.
Dictionary ParseHelpText(const QByteArray &data);
// One field without its enclosing quotes, doubled quotes made single.
QString Unquote(const QString &field);
// Characters above 127 as numeric character references; markup is left alone.
QString EncodeEntities(const QString &text);

// A fragment wrapped in a complete page in the interface colours (background
// 25, text 22, links 23, code 40), read afresh at each call.
QString HelpTextTemplate(const QString &fragment);

} // namespace HelpExtensions
