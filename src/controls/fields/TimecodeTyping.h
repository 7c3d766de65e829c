// The typing and paste rules of the timecode field as plain functions over a
// text and its selection, so that every path (keys, Edit Paste, Ctrl+V, the
// context menu, a middle click) goes through the same rules.
#pragma once

#include <QString>

namespace TimecodeTyping {

struct State
{
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// Applies one typed or pasted character; false when it is refused (the
// caller sounds the alert), with the state unchanged.
bool InsertKey(State &state, QChar key);
// Whether a pasted text may be typed in: digits and colons only.
bool PasteAcceptable(const QString &text);
// Feeds every character of an acceptable text through InsertKey; false (and
// nothing changed) when the text is refused.
bool Paste(State &state, const QString &text);

quint32 StringToTimecode(const QString &text);
QString AddColons(const QString &digits);
QString RemoveColons(const QString &text);
// position counts from 1
QString ReplaceChar(const QString &text, QChar replacement, int position);
// start counts from 0
QString ReplaceString(const QString &text, const QString &replacement, int start, int count);

} // namespace TimecodeTyping
