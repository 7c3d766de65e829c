/*
 * Carries the variables between the configuration tree and a plain list that needs no tree. Read
 * and Write share one key and the same three setting names, so the order and scopes Write puts
 * down are the ones Read picks up.
 */
#include "editors/variables/VariablesFile.h"

#include "show/libconfig/Config.h"

namespace VariablesFile {

namespace {

const QString kList = QStringLiteral("variables");

} // namespace

QList<Variable> Read(LibConfig::Config &tree)
{
    QList<Variable> variables;
    const LibConfig::ConfigPtr list = tree.GetValue(kList, false).node();
    if (!list || !list->isList())
        return variables;
    for (qint64 i = 0; i < list->listCount(); ++i) {
        // The path prefix of element i: for i = 2 the look-ups are "2,name", "2,value" and
        // "2,non-volatile". A setting that is missing reads as empty or false.
        const QString at = QString::number(i) + QLatin1Char(',');
        variables.append({ list->GetStringValue(at + QStringLiteral("name"), QString()),
                           list->GetStringValue(at + QStringLiteral("value"), QString()),
                           list->GetBoolValue(at + QStringLiteral("non-volatile"), false) });
    }
    return variables;
}

void Write(LibConfig::Config &tree, const QList<Variable> &variables)
{
    if (variables.isEmpty()) {
        tree.RemoveValue(kList);
        return;
    }
    auto list = std::make_shared<LibConfig::Config>();
    for (const Variable &variable : variables) {
        auto group = std::make_shared<LibConfig::Config>();
        group->AppendEntry("name", LibConfig::Config::EncodeString(variable.name));
        group->AppendEntry("value", LibConfig::Config::EncodeString(variable.value));
        // Left out for a volatile variable, which Read takes as false.
        if (variable.nonVolatile)
            group->AppendEntry("non-volatile", "true");
        list->AppendElement(LibConfig::Value(group));
    }
    tree.SetValue(kList, LibConfig::Value(list));
}

} // namespace VariablesFile
