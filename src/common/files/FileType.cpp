/*
 * Builds a file-dialog filter from a type's name and extensions; a mixed-case spelling such as
 * ".Mv2" gets no pattern itself.
 */
#include "common/files/FileType.h"

QString FileType::DialogFilter() const
{
    if (extensions.isEmpty())
        return name + QStringLiteral(" (*)");
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QLatin1Char('*') + extension.toLower() << QLatin1Char('*') + extension.toUpper();
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
