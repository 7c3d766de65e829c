// One rule: the opening phrase (WHENEVER, or SET of a state rule), its
// conditions and its actions, read from and written to one rule text of three
// sections separated by the character 29. The rule view edits the phrases in
// place; the host stores StringValue again after every change.
#pragma once

#include "rules/model/MVRulePhrase.h"

#include <QList>
#include <QString>

class MVRule
{
public:
    MVRule() = default;
    // Never throws: a stored text that does not read (a record of a later
    // firmware, a damaged file) becomes a rule holding it unchanged.
    explicit MVRule(const QString &text);

    QString StringValue() const;
    // Throws RuntimeException (error number -1) when the sections or the
    // opening phrase do not read; the rule is then unchanged.
    void setStringValue(const QString &text);
    // The opening phrase as one sentence.
    QString Text() const;

    // The text was kept as it stood because it does not read.
    bool isUnreadable() const { return mUnreadable; }

    QList<MVRulePhrasePtr> actions;
    QList<MVRulePhrasePtr> conditions;
    MVRulePhrasePtr whenever;

private:
    bool mUnreadable = false;
};

using MVRulePtr = std::shared_ptr<MVRule>;
