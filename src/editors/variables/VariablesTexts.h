// What the variables editor reads from and writes to the controller, without
// widgets: the variable list of a "VARL" message and the Dravish assignments
// of an edit. Every name and value goes into an assignment through
// DravishStrings::Escape, so a quote in it cannot end the string and append
// commands; a name holding a control character is never sent.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class VariablesListMesage;

namespace VariablesTexts {

// One variable the controller reports, with its scope.
struct Reported
{
    QString name;
    QString value;
    bool nonVolatile = false;
    bool operator==(const Reported &) const = default;
};

// The records of a variable list text: name NUL value NUL, padded to the next
// multiple of 4; the record ("*", "*") turns the rest non-volatile; the list
// ends at an empty name or with the text; a missing NUL reads as the rest of
// the text (an empty name ends the list there). Names and values are UTF-8.
QList<Reported> DecodeListText(const QByteArray &text);
// The message's list; none for a length field below the 12 header bytes (the
// message is ignored). A length past what arrived reads only what arrived.
std::optional<QList<Reported>> DecodeMessage(const VariablesListMesage &message);

// A name the controller can be told of: not empty, no control character.
bool Sendable(const QString &name);

// The assignments of an edit; empty when a name is not Sendable.
// "name"="#NV#value" (the marker only for a non-volatile variable).
QString Assignment(const QString &name, const QString &value, bool nonVolatile);
// "new"="#NV#current";"old"="#DELETE#"
QString Rename(const QString &newName, const QString &current, bool nonVolatile, const QString &oldName);
// "name"="#NV#"
QString MakeNonVolatile(const QString &name);
// "name"="#DELETE#"
QString Delete(const QString &name);

// The scope request's two lists, joined with ","; a name holding "," (or not
// Sendable) cannot be told apart from two and is left out, in leftOut.
struct Scopes
{
    QString volatileNames;
    QString nonVolatileNames;
    QStringList leftOut;
};
struct ScopedName
{
    QString name;
    bool nonVolatile = false;
};
Scopes ScopeLists(const QList<ScopedName> &rows);

} // namespace VariablesTexts
