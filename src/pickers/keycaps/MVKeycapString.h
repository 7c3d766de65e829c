// A soft keycap as one text: an optional "%" metadata "%" part (entries
// "font:1;icon:5;size:2") before a label of up to three lines. Every member is
// read from the text on each access; the button and its popover share one
// object and edit it in place.
#pragma once

#include <QString>

class MVKeycapString
{
public:
    virtual ~MVKeycapString() = default;

    QString str() const { return mKeycapStr; }
    void setStr(const QString &text) { mKeycapStr = text; }

    QString metadataStr() const;
    void setMetadataStr(const QString &metadata);
    QString labelStr() const;
    void setLabelStr(const QString &label);

    // -1 when the key is absent; a negative value removes it.
    qint64 font() const { return Value(QStringLiteral("font")); }
    void setFont(qint64 value) { SetValue(QStringLiteral("font"), value); }
    qint64 icon() const { return Value(QStringLiteral("icon")); }
    void setIcon(qint64 value) { SetValue(QStringLiteral("icon"), value); }
    qint64 size() const { return Value(QStringLiteral("size")); }
    void setSize(qint64 value) { SetValue(QStringLiteral("size"), value); }

    // The label line numbered from 1; empty outside the lines.
    virtual QString line(qint64 index) const;
    // The lines shown, 0 to 3: trailing empty lines (two at most) do not count.
    virtual int lineCount() const;

private:
    qint64 Value(const QString &key) const;
    void SetValue(const QString &key, qint64 value);
    void Join(const QString &metadata, const QString &label);

    QString mKeycapStr;
};
