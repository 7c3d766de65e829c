// The parameter grammar's shared parts, used by the command model and by one
// source file per group of commands. A command with one parameter is a row
// (OneParameter) that one routine reads; commands with steps are Branches.
#pragma once

#include "dravish/DravishCommand.h"
#include "dravish/DravishKeywords.h"

#include <array>
#include <optional>
#include <span>

namespace DravishGrammar {

using namespace DravishKeywords;

// Token kinds a parameter may be, by the token's predicates.
enum Kind : unsigned {
    kNumber = 1,
    kString = 2,
    kImpliedString = 4,
    kArray = 8,
    kDottedDecimal = 16,
    kFadeTime = 32,
    kNestedScript = 64,
    kPairArray = 128, // an array of exactly two elements
    kAny = 256,       // no test
};

struct Range
{
    double low;
    double high;
    DravishToken::ValueType type = DravishToken::Plain;
};

// One parameter's test: any of the kinds, any of the keywords, or a number in range.
struct Accepts
{
    unsigned kinds = 0;
    std::array<quint32, 8> keywords {}; // 0 ends the list
    std::optional<Range> range = std::nullopt;

    bool operator()(const DravishToken &token) const;
};

enum class HintForm {
    Fixed,
    NounPrefix,             // the last object's noun and a blank in front
    NounPrefixUnlessScalar, // the same, unless the command before was a bare value
    ObjectNumberOrFixed,    // "<noun> number" after an object command, else the text
};

struct OneParameter
{
    std::array<quint32, 6> commands {};
    Accepts accepts;
    const char16_t *hint = u"";
    HintForm hintForm = HintForm::Fixed;
    bool setsLastObject = false; // before the parameter is read
    bool extendsScalar = false;
};

// Reads the parameters of one command from the script's token list.
class Reader
{
public:
    Reader(DravishCommand &command, const QList<DravishToken> &tokens, qint64 &index, DravishCutContext &context,
           quint32 keyword)
        : command(command), tokens(tokens), index(index), context(context), keyword(keyword)
    {
    }

    // The next token, not taken; null at the end of the script.
    const DravishToken *Peek() const;
    // Takes the next token: its copy is appended, marked when the test fails.
    // Null at the end (the index is then past the end): the caller adds the
    // hint. The pointer is valid until the next read.
    template <typename Test>
    const DravishToken *Read(const Test &test)
    {
        DravishToken *copy = Take();
        if (copy && !test(*copy))
            copy->setValueWarning(true);
        return copy;
    }
    const DravishToken *ReadUntested() { return Take(); }
    void Hint(const QString &text);
    // The noun of the last object command and a blank, or nothing.
    QString NounPrefix() const;

    DravishCommand &command;
    const QList<DravishToken> &tokens;
    qint64 &index;
    DravishCutContext &context;
    const quint32 keyword;

private:
    DravishToken *Take();
};

using Steps = void (*)(Reader &reader);

struct Branch
{
    std::array<quint32, 6> commands {};
    Steps steps = nullptr;
};

inline bool IsOneOf(const DravishToken &token, std::initializer_list<quint32> ids)
{
    for (quint32 id : ids) {
        if (token.id() == id)
            return true;
    }
    return false;
}

inline QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The tables of each group of commands, in dispatch order.
std::span<const OneParameter> JoinRows();
std::span<const Branch> AssignBranches();
std::span<const OneParameter> LevelAndObjectRows();
std::span<const Branch> LevelAndFilterBranches();
std::span<const OneParameter> GroupToRandomRows();
std::span<const Branch> GroupToRandomBranches();
std::span<const OneParameter> ReturnToZoneRows();
std::span<const Branch> ReturnToZoneBranches();
std::span<const Branch> RecordAndUpdateBranches();

} // namespace DravishGrammar
