// One phrase of a rule: its type letter and its parameters, parameter 0 the
// item code. A phrase text is the letter, ":" and the parameters separated by
// the character 31; there is no escaping.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class MVRulePhrase
{
public:
    enum PhraseType : qint64 { Whenever = 0, And = 1, Or = 2, Then = 3, Set = 4, To = 5, Function = 6 };

    // The three separators of a rule text.
    static constexpr char16_t kSectionSeparator = 29;
    static constexpr char16_t kPhraseSeparator = 30;
    static constexpr char16_t kParameterSeparator = 31;

    MVRulePhrase() = default;
    // Throws RuntimeException (error number -1) when the text does not read.
    explicit MVRulePhrase(const QString &text);

    // A piece of a stored rule that does not read, kept so that it is written
    // back as it was instead of being lost; it is shown as unreadable.
    static std::shared_ptr<MVRulePhrase> Opaque(const QString &text, PhraseType section);

    QString StringValue() const;
    void setStringValue(const QString &text);
    // The phrase as one sentence ("Whenever The Show Was Loaded").
    QString Text() const;

    bool isOpaque() const { return mOpaque; }

    // Parameter index; throws RuntimeException when the phrase has none there
    // (a stored phrase written with fewer parameters).
    const QString &Param(qint64 index) const;

    // The numeric value of a parameter text: the number at its start, 0 for none.
    static double NumericValue(const QString &text);
    // The code of parameter 0 (0 when there is none).
    double code() const;

    // A value typed or pasted by the user without the separators, which would
    // split or join phrases once stored. True when something was removed.
    static bool RemoveSeparators(QString &value);

    QStringList param;
    qint64 type = Whenever;

private:
    bool mOpaque = false;
    QString mOpaqueText;
};

using MVRulePhrasePtr = std::shared_ptr<MVRulePhrase>;
