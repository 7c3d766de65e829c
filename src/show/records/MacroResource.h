// A macro ("macros/", ".macro"): a numbered, named Dravish script the device
// runs on demand, which can be switched off and offered in the LCD menu.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class MacroResource : public Resource
{
public:
    explicit MacroResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    bool enabled = false;
    RecordText name;
    RecordText note;
    quint8 showInMenu = 0;
};
