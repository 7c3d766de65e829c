// A text of a record file: kept as the bytes the file held and offered as
// UTF-8 text. Assigning the text it already reads leaves the bytes alone, so a
// record from another writer whose bytes are not valid UTF-8 is read, cloned
// and written back unchanged.
#pragma once

#include <QByteArray>
#include <QString>

class RecordText
{
public:
    RecordText() = default;
    RecordText(const QString &text) // NOLINT: a text is assigned where a QString is
        : mBytes(text.toUtf8())
    { }
    RecordText(const char *utf8) // NOLINT
        : mBytes(utf8)
    { }

    static RecordText FromBytes(const QByteArray &bytes)
    {
        RecordText text;
        text.mBytes = bytes;
        return text;
    }

    RecordText &operator=(const QString &text)
    {
        if (text != QString::fromUtf8(mBytes))
            mBytes = text.toUtf8();
        return *this;
    }
    RecordText &operator=(const char *utf8) { return *this = QString::fromUtf8(utf8); }

    QString text() const { return QString::fromUtf8(mBytes); }
    operator QString() const { return text(); } // NOLINT
    const QByteArray &bytes() const { return mBytes; }
    bool isEmpty() const { return mBytes.isEmpty(); }
    // A NUL would end the text early in the file and shift every text after it.
    bool holdsNul() const { return mBytes.contains('\0'); }

    friend bool operator==(const RecordText &a, const RecordText &b) { return a.mBytes == b.mBytes; }
    friend bool operator==(const RecordText &a, const QString &b) { return a.text() == b; }
    friend bool operator==(const RecordText &a, const char *b) { return a.mBytes == QByteArray(b); }

private:
    QByteArray mBytes;
};
