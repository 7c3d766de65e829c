#include "device/controller/messages/ShowInfo.h"

ShowInfo::ShowInfo()
    : MessageRecord(Size, {})
{ }

QString ShowInfo::ActiveShowPath() const
{
    static const QString cardPrefix = QStringLiteral("/mnt/card/");
    const QString path = showPath();
    if (path.startsWith(cardPrefix, Qt::CaseInsensitive))
        return path.mid(cardPrefix.size());
    return path;
}
