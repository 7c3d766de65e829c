// One DMX slot of a device fixture profile while it is being made.
#pragma once

#include <QString>

struct ChannelInfo
{
    QString attributeName;
    quint8 attributeType = 0;
    qint64 defaultValue = 0;
    quint8 flags = 0;
    qint64 highlightValue = 0;
    quint8 priority = 0;
};
