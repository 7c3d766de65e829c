// Phrases written and read as one line: the parameters joined by "|".
#pragma once

#include "rules/model/MVRulePhrase.h"

inline MVRulePhrase PhraseOf(MVRulePhrase::PhraseType type, const char *params)
{
    MVRulePhrase phrase;
    phrase.type = type;
    phrase.param = QString::fromUtf8(params).split(QLatin1Char('|'));
    return phrase;
}

inline QString Params(const MVRulePhrase &phrase)
{
    return phrase.param.join(QLatin1Char('|'));
}
