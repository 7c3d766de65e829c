// The reader of Dravish scripts: a text becomes tokens (newlines counted, not
// kept) and the rest it cannot read; GetCommands cuts the tokens into checked
// commands. Reading is pure: the same text always gives the same tokens.
#pragma once

#include "dravish/DravishCommand.h"
#include "dravish/DravishKeywords.h"
#include "dravish/DravishToken.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class Dravish
{
public:
    using Token = DravishKeywords::Token;
    using DottedDecimal = DravishDottedDecimal;

    // A "(" deeper than this is not opened: reading stops there, so a pasted
    // line of a great many parentheses cannot exhaust the stack.
    static constexpr int kMaxNesting = 64;

    explicit Dravish(const QString &text);

    // New commands on every call, from the same tokens.
    QList<DravishCommand> GetCommands() const;
    static QString KeywordForID(quint32 id) { return DravishKeywords::KeywordForID(id); }

    // How deep inside nested scripts this one stands; 0 for a whole script.
    int depth() const { return mDepth; }

    QList<DravishToken> tokens;
    QString unparsedStr;

private:
    // The number-form context of one reading: false when a script starts,
    // shared by the nested scripts read inside it.
    struct ReadingFlags
    {
        bool nextNumberIsFadeTime = false;
        bool nextNumberIsDottedDecimal = false;
    };

    Dravish(QStringView text, ReadingFlags &flags, int depth);
    void Read(QStringView text);

    std::optional<DravishToken> GetNextToken(QStringView &text);
    static bool ParseLineComment(QStringView &text, QString &comment);
    static bool ParseBlockComment(QStringView &text, QString &comment);
    static bool ParseNewline(QStringView &text);
    bool ParseNestedScript(QStringView &text, std::shared_ptr<const Dravish> &script);
    static bool ParseString(QStringView &text, QString &str, QString &strType, bool &unterminated);
    bool ParseImpliedString(QStringView &text, QString &str, QString &strType, bool &unterminated);
    static bool ParseArray(QStringView &text, QStringList &items);
    static bool ParseFL(QStringView &text);
    static bool ParseFadeTimes(QStringView &text, FadeTimes &times);
    static bool ParseDottedDecimal(QStringView &text, DottedDecimal &value);
    static bool ParseNumber(QStringView &text, double &value, DravishToken::ValueType &valueType);
    static bool ParseWholeNumber(QStringView &text, qint64 &value);

    qint64 mImpliedStrings = 0;
    ReadingFlags *mFlags = nullptr; // valid while the constructor reads
    int mDepth = 0;
};
