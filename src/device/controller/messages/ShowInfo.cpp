#include "device/controller/messages/ShowInfo.h"

ShowInfo::ShowInfo()
    : MessageRecord(Size, {})
{ }

QString ShowInfo::ActiveShowPath() const
{
    return ShowRelativePath(showPath());
}

QString ShowInfo::ShowRelativePath(const QString &path)
{
    static const QString cardPrefix = QStringLiteral("/mnt/card/");
    QString relative = path.startsWith(cardPrefix, Qt::CaseInsensitive) ? path.mid(cardPrefix.size()) : path;
    if (!relative.isEmpty() && !relative.endsWith(u'/'))
        relative += u'/';
    return relative;
}
