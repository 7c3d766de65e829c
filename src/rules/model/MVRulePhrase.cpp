/*
 * Reads a phrase text into a type number and a parameter list, writes it back, and words event
 * phrases as sentences. Text looks up the code of parameter 0 in kSentences, and Word then picks
 * the ending by the value of the parameter that the entry names. An opaque phrase bypasses type
 * and parameters when written: StringValue returns its kept text until setStringValue reads a new
 * one successfully.
 */
#include "rules/model/MVRulePhrase.h"

#include "common/Exception.h"
#include "show/libconfig/NumberText.h"

namespace {

// The position of a letter is its PhraseType value, so the order must follow the enum; reading
// searches this table and writing indexes it.
constexpr char16_t kLetters[] = u"WAOTSV*";

// The sentence of an event: its start, which parameter holds the choice
// (1, or 2 with parameter 1 written before it), and the words of the values 0 up.
struct Sentence
{
    int code;
    const char *start;
    int choice;
    std::initializer_list<const char *> words;
};

// The words stand in value order from 0. With the parameters "121", "5", "1" the choice is
// parameter 2, which gives "Whenever Button 5 Is Pressed".
const Sentence kSentences[] = {
    { 101, "Whenever The System ", 1, { "Is Powering Off", "Has Powered On" } },
    { 102, "Whenever The Show ", 1, { "Will Be Unloaded", "Was Loaded" } },
    { 111, "Whenever This Button ", 1, { "Is Released", "Is Pressed", "Is Held" } },
    { 112, "Whenever This Contact ", 1, { "Is Opened", "Is Closed", "Is Held" } },
    { 113, "Whenever This Cue ", 1, { "Is Executed", "Is Released", "Is Modified" } },
    { 114, "Whenever This DMX Trigger ", 1, { "Enters Range", "Exits Range" } },
    { 115, "Whenever This Page ", 1, { "Is Opened", "Is Closed", "Is Idle", "Cancels Authentication" } },
    { 116, "Whenever This Control ", 1, { "Is Released", "Is Pressed", "Is Held" } },
    { 121, "Whenever Button ", 2, { "Is Released", "Is Pressed", "Is Held" } },
    { 122, "Whenever Contact ", 2, { "Is Opened", "Is Closed", "Is Held" } },
    { 123, "Whenever Control ", 2, { "Is Released", "Is Pressed", "Is Held" } },
    { 161, "Whenever Universe ", 2, { "Stops Receiving Data", "Begins Receiving Data" } },
    { 162, "Whenever Port ", 2, { "Stops Receiving DMX", "Begins Receiving DMX" } },
    { 171, "Whenever Audio Input ", 1, { "Stops Receiving SMPTE Signal", "Begins Receiving SMPTE Signal" } },
};

QString Word(const Sentence &sentence, const QStringList &param)
{
    // A stored phrase may lack the parameter: its word is unknown, not a fault.
    if (sentence.choice >= param.size())
        return QStringLiteral("?");
    // A text without a leading number counts as 0 and so takes the first word, unlike a parameter
    // that is absent, which gives "?".
    const double value = MVRulePhrase::NumericValue(param[sentence.choice]);
    qsizetype index = 0;
    for (const char *word : sentence.words) {
        // The comparison is exact, so a value between two words, such as 1.5, or past the last one
        // falls through to "?".
        if (value == double(index))
            return QString::fromLatin1(word);
        ++index;
    }
    return QStringLiteral("?");
}

} // namespace

MVRulePhrase::MVRulePhrase(const QString &text)
{
    setStringValue(text);
}

std::shared_ptr<MVRulePhrase> MVRulePhrase::Opaque(const QString &text, PhraseType section)
{
    auto phrase = std::make_shared<MVRulePhrase>();
    phrase->type = section;
    phrase->mOpaque = true;
    phrase->mOpaqueText = text;
    return phrase;
}

QString MVRulePhrase::StringValue() const
{
    if (mOpaque)
        return mOpaqueText;
    QString text;
    // type is a public number that callers can set freely; the range test keeps it from indexing
    // outside kLetters. The "?" written instead is not a letter that setStringValue accepts.
    text += type >= Whenever && type <= Function ? QChar(kLetters[type]) : QChar(u'?');
    text += u':';
    text += param.join(QChar(kParameterSeparator));
    return text;
}

void MVRulePhrase::setStringValue(const QString &text)
{
    // A small letter is accepted too, but the phrase is written back with the capital one.
    const QChar first = text.isEmpty() ? QChar() : text[0].toUpper();
    qint64 found = -1;
    for (qint64 i = 0; i < 7 && !text.isEmpty(); ++i) {
        if (first == QChar(kLetters[i])) {
            found = i;
            break;
        }
    }
    if (found < 0)
        throw RuntimeException(QStringLiteral("Unknown RulePhrase Type ") + text.left(1), -1);
    type = found;
    if (text.size() < 2 || text[1] != u':')
        throw RuntimeException(QStringLiteral("Expected colon in char(2)"), -1);
    // Empty parameters keep their place, so later indices do not shift. "W:" alone yields one
    // empty parameter, and code() is then 0.
    param = text.mid(2).split(QChar(kParameterSeparator));
    // From here on StringValue builds the text from type and param again, even if the phrase was
    // opaque before.
    mOpaque = false;
    mOpaqueText.clear();
}

QString MVRulePhrase::Text() const
{
    const double itemCode = code();
    for (const Sentence &sentence : kSentences) {
        if (itemCode != double(sentence.code))
            continue;
        QString text = QString::fromLatin1(sentence.start);
        // value(1) gives an empty text when the parameter is missing, where Param(1) would throw.
        if (sentence.choice == 2)
            text += param.value(1) + u' ';
        return text + Word(sentence, param);
    }
    return QStringLiteral("Whenever ?");
}

const QString &MVRulePhrase::Param(qint64 index) const
{
    if (index < 0 || index >= param.size())
        throw RuntimeException(QStringLiteral("Out of bounds: parameter %1").arg(index), -1);
    return param[index];
}

double MVRulePhrase::NumericValue(const QString &text)
{
    return NumberText::LeadingNumber(text.toUtf8());
}

double MVRulePhrase::code() const
{
    return param.isEmpty() ? 0 : NumericValue(param[0]);
}

bool MVRulePhrase::RemoveSeparators(QString &value)
{
    const qsizetype before = value.size();
    value.removeIf([](QChar c) {
        return c == QChar(kSectionSeparator) || c == QChar(kPhraseSeparator) || c == QChar(kParameterSeparator);
    });
    return value.size() != before;
}
