/*
 * Splits a rule text into an opening phrase, a list of conditions and a list of actions, and joins
 * them again in that order. Damage is contained at two levels: an unreadable condition or action
 * becomes one opaque phrase, while a wrong section count or an unreadable opening makes the
 * constructor keep the whole text in whenever. In that second state mUnreadable tells StringValue
 * to return whenever alone.
 */
#include "rules/model/MVRule.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"

namespace {

// The phrases of a section; a piece that does not read is kept as it stood,
// so that writing the rule back loses nothing; empty pieces vanish.
QList<MVRulePhrasePtr> ReadSection(const QString &section, MVRulePhrase::PhraseType kind)
{
    QList<MVRulePhrasePtr> phrases;
    if (section.isEmpty())
        return phrases;
    for (const QString &piece : section.split(QChar(MVRulePhrase::kPhraseSeparator))) {
        if (piece.isEmpty())
            continue;
        try {
            // The phrase constructor throws on an unknown letter or a missing colon, so one bad
            // piece costs only itself and its neighbours still read.
            phrases.append(std::make_shared<MVRulePhrase>(piece));
        } catch (const RuntimeException &) {
            phrases.append(MVRulePhrase::Opaque(piece, kind));
        }
    }
    return phrases;
}

QString WriteSection(const QList<MVRulePhrasePtr> &phrases)
{
    QStringList texts;
    for (const MVRulePhrasePtr &phrase : phrases)
        texts << phrase->StringValue();
    // An empty list gives an empty text, which ReadSection turns back into an empty list.
    return texts.join(QChar(MVRulePhrase::kPhraseSeparator));
}

} // namespace

MVRule::MVRule(const QString &text)
{
    try {
        setStringValue(text);
    } catch (const RuntimeException &error) {
        DebugExtensions::Log(QStringLiteral("MVRule: ") + error.message());
        // The kept text still has its own section separators, so StringValue must not add the
        // usual two to it.
        whenever = MVRulePhrase::Opaque(text, MVRulePhrase::Whenever);
        mUnreadable = true;
    }
}

QString MVRule::StringValue() const
{
    if (mUnreadable)
        return whenever->StringValue();
    const QChar section(MVRulePhrase::kSectionSeparator);
    return (whenever ? whenever->StringValue() : QString()) + section + WriteSection(conditions) + section
           + WriteSection(actions);
}

void MVRule::setStringValue(const QString &text)
{
    const QStringList sections = text.split(QChar(MVRulePhrase::kSectionSeparator));
    // The split keeps empty sections, so a rule without conditions still counts three: opening,
    // empty text, actions.
    if (sections.size() != 3)
        throw RuntimeException(QStringLiteral("MVRule Strings Must Have Exactly 3 Sections"), -1);
    // Read into a local first: if the opening throws, no member has been touched yet.
    auto opening = std::make_shared<MVRulePhrase>(sections[0]);
    whenever = opening;
    conditions.append(ReadSection(sections[1], MVRulePhrase::And));
    actions.append(ReadSection(sections[2], MVRulePhrase::Then));
    mUnreadable = false;
}

QString MVRule::Text() const
{
    return whenever && !whenever->isOpaque() ? whenever->Text() : QStringLiteral("Whenever ?");
}
