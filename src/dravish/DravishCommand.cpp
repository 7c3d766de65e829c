/*
 * Builds one command from the script's tokens: the constructor copies the first token and, if it
 * is a keyword, looks it up in the row tables and then in the branch tables to read its parameters
 * through a Reader. The Reader moves the caller's index onto each token it takes, appends a copy
 * to params and marks the copy when its test fails. DravishCutContext links the commands of one
 * cut, so they must be built in script order: the last object and the previous scalar shape later
 * hints and which operands pass.
 */
#include "dravish/DravishCommand.h"

#include "dravish/DravishGrammar.h"

using namespace DravishGrammar;

namespace {

struct Noun
{
    quint32 id;
    const char *noun;
};

constexpr Noun kNouns[] = {
    { Button, "button" },   { Channel, "channel" }, { Contact, "contact" }, { Control, "control" },
    { Effect, "effect" },   { Fixture, "fixture" }, { Indicator, "indicator" }, { Module, "module" },
    { Output, "output" },
};

// Option words of Record and Update: wrong at the start of a command.
constexpr quint32 kOptionWords[] = { Active, All, Empty, Merge, Selected };

// The options whose value InvalidateToken marks with them.
constexpr quint32 kOptionsWithValue[] = { Channel, Playback, Stack, Time, Zone };

template <typename Table>
bool Contains(const Table &table, quint32 id)
{
    for (quint32 entry : table) {
        if (entry == id)
            return true;
    }
    return false;
}

QString HintFor(const OneParameter &row, const Reader &reader)
{
    const QString text = Text(row.hint);
    switch (row.hintForm) {
    case HintForm::Fixed:
        return text;
    case HintForm::NounPrefix:
        return reader.NounPrefix() + text;
    case HintForm::NounPrefixUnlessScalar:
        return reader.context.previousScalar ? text : reader.NounPrefix() + text;
    case HintForm::ObjectNumberOrFixed:
        // After "Channel 5", a script that ends in "And" gets the hint "channel number"; with no
        // object command before it, the row's own text stands.
        return reader.context.lastObject ? reader.NounPrefix() + QStringLiteral("number") : text;
    }
    return text;
}

// The one routine of every one-parameter command.
void ReadOneParameter(const OneParameter &row, Reader &reader)
{
    // Set before the read so that the hint names this very object: a script ending in "Button"
    // gets "button number|*|Clear|?|;".
    if (row.setsLastObject)
        reader.context.lastObject = reader.keyword;
    if (row.extendsScalar)
        reader.command.extendsScalarValue = true;
    // Read gives null only when the tokens have run out. A token that fails the test is still
    // taken and marked, and needs no hint.
    if (!reader.Read(row.accepts))
        reader.Hint(HintFor(row, reader));
}

// Filled at start-up by calls into other source files. The arrays behind the spans must be
// constant-initialised, because the order of initialisation across source files is not fixed.
const std::span<const OneParameter> kRowTables[] = {
    JoinRows(),
    LevelAndObjectRows(),
    GroupToRandomRows(),
    ReturnToZoneRows(),
};

const std::span<const Branch> kBranchTables[] = {
    AssignBranches(),
    LevelAndFilterBranches(),
    GroupToRandomBranches(),
    RecordAndUpdateBranches(),
    ReturnToZoneBranches(),
};

} // namespace

namespace DravishGrammar {

bool Accepts::operator()(const DravishToken &token) const
{
    if (kinds & kAny)
        return true;
    if (((kinds & kNumber) && token.IsNumber()) || ((kinds & kString) && token.IsString())
        || ((kinds & kImpliedString) && token.IsImpliedString()) || ((kinds & kArray) && token.IsArray())
        || ((kinds & kDottedDecimal) && token.IsDottedDecimal()) || ((kinds & kFadeTime) && token.IsFadeTime())
        || ((kinds & kNestedScript) && token.IsNestedScript()))
        return true;
    if ((kinds & kPairArray) && token.IsArray() && token.arrayValues && token.arrayValues->size() == 2)
        return true;
    for (quint32 id : keywords) {
        if (id == 0)
            break;
        if (token.id() == id)
            return true;
    }
    return range && token.InRange(range->low, range->high, range->type);
}

const DravishToken *Reader::Peek() const
{
    return index + 1 < tokens.size() ? &tokens.at(index + 1) : nullptr;
}

DravishToken *Reader::Take()
{
    // The index moves even when no token is left, which puts it past the end and so ends the
    // script for the caller.
    ++index;
    if (index >= tokens.size())
        return nullptr;
    // Appending may move the list's storage, so a pointer returned by an earlier read must not be
    // used after this.
    command.params.append(tokens.at(index));
    return &command.params.last();
}

void Reader::Hint(const QString &text)
{
    command.params.append(DravishToken(text, QStringLiteral("#")));
}

QString Reader::NounPrefix() const
{
    return DravishCommand::NounName(context.lastObject, QStringLiteral(" "));
}

} // namespace DravishGrammar

DravishCommand::DravishCommand(const QList<DravishToken> &tokens, qint64 &index, DravishCutContext &context)
{
    const DravishToken &first = tokens.at(index);
    params.append(first);
    if (first.type != DravishToken::Keyword) {
        isScalar = true;
        context.previousScalar = true;
        return;
    }
    // The script's own tokens stay as read; the mark lands on the command's copy.
    if (Contains(kOptionWords, first.id()))
        params.first().setValueWarning(true);
    // PlusSteps may set isScalar while the parameters are read. The context is updated only
    // afterwards, so during the read it still describes the command before.
    isScalar = false;
    AddParamsForCommand(first.id(), tokens, index, context);
    context.previousScalar = isScalar;
}

void DravishCommand::AddParamsForCommand(quint32 keywordId, const QList<DravishToken> &tokens, qint64 &index,
                                         DravishCutContext &context)
{
    // Zero also pads the rows' command lists, so without this test it would match the first row
    // and be read like "And".
    if (keywordId == 0)
        return;
    Reader reader(*this, tokens, index, context, keywordId);
    // The first row that names the keyword wins, and rows are searched before branches. A keyword
    // found in no table takes no parameters.
    for (const auto &table : kRowTables) {
        for (const OneParameter &row : table) {
            if (Contains(row.commands, keywordId))
                return ReadOneParameter(row, reader);
        }
    }
    for (const auto &table : kBranchTables) {
        for (const Branch &branch : table) {
            if (Contains(branch.commands, keywordId))
                return branch.steps(reader);
        }
    }
}

void DravishCommand::InvalidateToken(quint32 keywordId, qint64 start)
{
    // With params Record, Time, 5 and start 1, both Time and 5 are marked. A negative start counts
    // as 0, and without a match nothing changes.
    for (qint64 i = qMax<qint64>(start, 0); i < params.size(); ++i) {
        DravishToken &token = params[i];
        if (token.type != DravishToken::Keyword || token.id() != keywordId)
            continue;
        token.setValueWarning(true);
        if (Contains(kOptionsWithValue, keywordId) && i + 1 < params.size())
            params[i + 1].setValueWarning(true);
        return;
    }
}

QString DravishCommand::NounName(quint32 keywordId, const QString &suffix)
{
    // Leaves out the suffix too, so a hint without an object does not begin with a blank.
    if (keywordId == 0)
        return QString();
    for (const Noun &noun : kNouns) {
        if (noun.id == keywordId)
            return QLatin1String(noun.noun) + suffix;
    }
    return QStringLiteral("unknown") + suffix;
}
