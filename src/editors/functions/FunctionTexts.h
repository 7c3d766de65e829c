// The texts of the functions editor without widgets: which names a function
// or handler may carry (whatever they came from: typed, the duplicate dialog,
// or the device's listing), the reload and removal notices the device hears,
// the header and footer around the code, the list caption, the names the
// panel proposes and the call a chosen function inserts into the code.
#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

class FunctionResource;

namespace FunctionTexts {

// Typed into the name cell: letters, digits and "_", not beginning with a digit.
bool IsAcceptedTypedName(const QString &name);
// Typed into the parameters cell: letters, digits and "_ ,.=-" (empty too).
bool IsAcceptedParameters(const QString &text);
// A key (as the list gives it) typed into a cell of column 0 (Name), 1
// (Parameters) or 2 (Returns): the cell's characters in either case and the
// editing keys pass; other columns take every key.
bool IsAcceptedCellKey(int column, const QString &key);
// Entered in the duplicate dialog: a function's name, or for a handler the
// class, a dot and the handler's name, each part a typed name.
bool IsAcceptedDuplicateName(const QString &text, bool eventMode);
// A listed function or handler is told to the device only when its name and
// its class (may be empty) would pass as typed names: the notice quotes them
// and its file path is built from them.
bool IsAcceptedListedName(const QString &className, const QString &name);

// "[_functionReload('Fade');]", "[_handlerReload('Lamp1.onStart');]": the
// functions' notice leaves the class out, the handlers' joins it with a dot.
QString ReloadNotice(bool eventMode, const QString &className, const QString &name);
QString RemovedNotice(bool eventMode, const QString &className, const QString &name);

// className + "." + name, or the name alone without a class.
QString QualifiedName(const QString &className, const QString &name);
// The line above and below the code; none gives "{" and "}".
QString HeaderText(const FunctionResource *function);
QString FooterText(const FunctionResource *function);

// "No Functions (Click "+" to add a new Function)", "1 function", "3 event handlers".
QString ListCaption(bool eventMode, int count);

// base, then base2, base3, ... the first that taken refuses.
QString FirstFreeName(const QString &base, const std::function<bool(const QString &)> &taken);
// A copy's name: the trailing number of source counted on ("Fade" -> "Fade2",
// "Fade9" -> "Fade10", "Fade007" -> "Fade8"), skipping taken names.
QString DuplicateProposal(const QString &source, const std::function<bool(const QString &)> &taken);

// The new functions of the New button (0) and the two examples (1, 2).
struct NewFunctionKind
{
    QString baseName;
    qint64 language = 0;
    QString parameters;
    QString code;
};
NewFunctionKind NewFunctionOfKind(int kind);

// Each run of letters, digits, "_" and "-" wrapped in "__" on both sides.
QString ParameterPlaceholders(const QString &parameters);
// The call of a chosen function ("name", "params" of its description) in the
// language of the function it goes into: Dravish in "[...;]", JavaScript ending in ";".
QString CallText(qint64 language, const QJsonObject &description, const QString &module);

// A handler made from the chooser's description for module.
struct NewHandler
{
    QString baseName; // module + "." + the handler's name
    QString parameters;
    QString returns;
    QString code;
    qint64 language = 0;
};
NewHandler HandlerFromDescription(const QJsonObject &description, const QString &module);

} // namespace FunctionTexts
