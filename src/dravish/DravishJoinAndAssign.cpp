// "And" and "Or" add an operand to what came before; "=" takes the value assigned.
#include "dravish/DravishGrammar.h"

namespace DravishGrammar {

namespace {

constexpr OneParameter kRows[] = {
    { .commands = { And, Or },
      .accepts = { .kinds = kNumber | kString },
      .hint = u"value|\"string\"",
      .hintForm = HintForm::ObjectNumberOrFixed },
};

// A leading minus is a token of its own, so "= - 5" leaves "=", "-" and 5 in params. After the
// minus only a number passes, no longer a string or an array.
void Assign(Reader &r)
{
    r.command.extendsScalarValue = true;
    const DravishToken *value = r.Read(Accepts { .kinds = kNumber | kString | kArray, .keywords = { Minus } });
    if (!value)
        return r.Hint(QStringLiteral("value"));
    if (value->id() == Minus && !r.Read(Accepts { .kinds = kNumber }))
        r.Hint(QStringLiteral("value"));
}

// The qualified name is needed: plain Assign would find the function above, not the keyword.
constexpr Branch kBranches[] = {
    { { DravishKeywords::Assign }, Assign },
};

} // namespace

std::span<const OneParameter> JoinRows()
{
    return kRows;
}

std::span<const Branch> AssignBranches()
{
    return kBranches;
}

} // namespace DravishGrammar
