// The layout of "/variables.cfg", without widgets: the top-level list
// "variables" of groups { name = "..."; value = "..."; non-volatile = true; }.
// Writing replaces that list in the file's own tree and keeps every other
// setting where it stood, so an Apply never drops what the editor does not show.
#pragma once

#include <QList>
#include <QString>

namespace LibConfig {
class Config;
}

namespace VariablesFile {

struct Variable
{
    QString name;
    QString value;
    bool nonVolatile = false;
    bool operator==(const Variable &) const = default;
};

// The list's groups in order; a missing list, or "variables" as a group, holds none.
QList<Variable> Read(LibConfig::Config &tree);
// The list replaced in place (made at the end when missing); no variables
// remove the entry. "non-volatile" is written only when set.
void Write(LibConfig::Config &tree, const QList<Variable> &variables);

} // namespace VariablesFile
