// One lexical unit of a Dravish script. Tokens are plain values: a copy takes
// every field, and shares the array list and the nested script with the token
// it was copied from. The parameter check only ever raises valueWarning.
#pragma once

#include "common/bytes/ResourceExtensions.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class Dravish;

// An address such as 2.14 or 1.2.3.4: a part not written holds -1, "*" holds
// the identifier of the keyword "*".
struct DravishDottedDecimal
{
    qint64 parts[4] = { 0, 0, 0, 0 };

    bool operator==(const DravishDottedDecimal &other) const = default;
    // 32 bytes: the four parts in order, 8 bytes each, little-endian unless
    // asked for the byte-swapped form.
    QByteArray toBytes(bool littleEndian = true) const;
};

class DravishToken
{
public:
    enum TokenType : qint64 {
        Keyword = 0,
        Number = 1,
        String = 2,
        Array = 3,
        FadeTime = 4,
        DottedDecimal = 5,
        NestedScript = 6,
        Newline = 7,
        LineComment = 8,
        BlockComment = 9,
    };
    enum ValueType : qint64 { Plain = 0, Percent = 1, Absolute = 2, Hexadecimal = 3 };

    explicit DravishToken(std::shared_ptr<const Dravish> inner);
    explicit DravishToken(const DravishDottedDecimal &value);
    DravishToken(double value, ValueType valueType);
    explicit DravishToken(const FadeTimes &value);
    explicit DravishToken(std::shared_ptr<const QStringList> values);
    // kind: the line- or block-comment identifier.
    DravishToken(const QString &text, quint32 kind);
    DravishToken(const QString &text, const QString &strType);
    explicit DravishToken(quint32 id);

    bool InRange(double min, double max, ValueType valueType) const;
    bool IsArray() const;
    bool IsDottedDecimal() const;
    bool IsFadeTime() const;
    bool IsImpliedString() const;
    bool IsNestedScript() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsVariable() const;
    QString ToStr() const;

    quint32 id() const { return keyword; }
    void setId(quint32 value) { keyword = value; }
    bool valueWarning() const { return mValueWarning; }
    // Raises only: a mark once set stays.
    void setValueWarning(bool value) { mValueWarning = mValueWarning || value; }

    // The elements of an Array token; null for every other kind.
    std::shared_ptr<const QStringList> arrayValues;
    DravishDottedDecimal dottedDecimal;
    FadeTimes fadeTimes;
    quint32 keyword = 0;
    qint64 line = 0;
    std::shared_ptr<const Dravish> nestedScript;
    QString str;
    QString strType;
    TokenType type = Keyword;
    double value = 0;
    ValueType valueType = Plain;

private:
    bool mValueWarning = false;
};

// Moved in memory as bytes when a token list grows (QString and shared_ptr allow it).
Q_DECLARE_TYPEINFO(DravishToken, Q_RELOCATABLE_TYPE);

namespace DravishNumbers {

// The shortest plain decimal (no exponent) that reads back to the same double.
QString Str(double value);
QString Str(float value);
// Upper-case hexadecimal digits of a whole number.
QString Hex(double value);

} // namespace DravishNumbers
