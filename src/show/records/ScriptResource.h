// A script record (".script"): a named Dravish script with a menu flag, made
// only by pasting.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class ScriptResource : public Resource
{
public:
    explicit ScriptResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    RecordText name;
    quint8 showInMenu = 0;
};
