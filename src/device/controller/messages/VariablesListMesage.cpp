#include "device/controller/messages/VariablesListMesage.h"

VariablesListMesage::VariablesListMesage()
    : MessageRecord(Size, { { 8, 2 }, { 10, 2 } })
{ }

QString VariablesListMesage::listText() const
{
    if (length() <= quint32(ListTextOffset))
        return {};
    const quint32 stated = length() - quint32(ListTextOffset);
    const int count = stated < quint32(ListTextLength) ? int(stated) : ListTextLength;
    return QString::fromLatin1(fixedField(ListTextOffset, count));
}
